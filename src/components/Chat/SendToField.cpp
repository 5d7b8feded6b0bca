/*
 * Turns a typed or picked name into a participant id kept in the tool tip, where the chat panel
 * reads it when sending. Both ways in, an edit and a completer pick, end in setToolTip, and both
 * look into the same roster model.
 */
#include "components/Chat/SendToField.h"

#include "components/Users/RosterModel.h"
#include "model/App.h"

#include <QAbstractItemView>
#include <QCompleter>

SendToField::SendToField(QWidget* parent)
    : QLineEdit(parent)
    , m_roster(new RosterModel(App::userlist(), this))
    , m_picker(new QCompleter(m_roster, this))
{
    setObjectName(QStringLiteral("sendto"));
    setProperty("skin", "TextInputSkin");
    setPlaceholderText(QStringLiteral("所有人"));
    setClearButtonEnabled(true);
    m_picker->setCaseSensitivity(Qt::CaseInsensitive);
    m_picker->setFilterMode(Qt::MatchContains);
    m_picker->setCompletionMode(QCompleter::PopupCompletion);
    m_picker->popup()->setObjectName(QStringLiteral("sendtopicker"));
    setCompleter(m_picker);
    // textEdited does not fire for setText, so a name written by the program leaves the target as
    // it is.
    connect(this, &QLineEdit::textEdited, this,
        [this](const QString& name) { setToolTip(onlyOneNamed(name)); });
    connect(
        m_picker, qOverload<const QModelIndex&>(&QCompleter::activated), this, &SendToField::pick);
}

void SendToField::pick(const QModelIndex& index)
{
    // The completer writes the name after this signal; the target follows the pick.
    setToolTip(index.data(RosterModel::idRole).toString());
}

QString SendToField::onlyOneNamed(const QString& name) const
{
    if (name.isEmpty())
        return {};
    int found = -1;
    for (int row = 0; row < m_roster->rowCount(); ++row) {
        if (m_roster->title(row) != name)
            continue;
        // A second bearer of the name makes it ambiguous, so neither is chosen. The comparison is
        // exact, while the picker ignores case and matches parts.
        if (found >= 0)
            return {};
        found = row;
    }
    return found < 0 ? QString()
                     : m_roster->data(m_roster->index(found), RosterModel::idRole).toString();
}
