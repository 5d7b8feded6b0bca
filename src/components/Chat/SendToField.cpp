#include "components/Chat/SendToField.h"

#include "components/Users/RosterModel.h"
#include "model/App.h"

#include <QAbstractItemView>
#include <QCompleter>

SendToField::SendToField(QWidget* parent)
    : QLineEdit(parent)
    , m_userlist(App::userlist())
    , m_roster(new RosterModel(m_userlist, this))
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
    connect(this, &QLineEdit::textEdited, this,
        [this](const QString& name) { setTarget(onlyOneNamed(name), name); });
    connect(
        m_picker, qOverload<const QModelIndex&>(&QCompleter::activated), this, &SendToField::pick);
    connect(&m_userlist, &ObservableList::removed, this, &SendToField::checkTarget);
    connect(&m_userlist, &ObservableList::reset, this, &SendToField::checkTarget);
    connect(&m_userlist, &ObservableList::added, this, &SendToField::checkTarget);
}

void SendToField::pick(const QModelIndex& index)
{
    // The completer writes the name after this signal; the target follows the pick.
    setTarget(index.data(RosterModel::idRole).toString(), index.data().toString());
}

void SendToField::setTarget(const QString& id, const QString& name)
{
    m_left = false;
    m_targetName = id.isEmpty() ? QString() : name;
    setToolTip(id);
}

void SendToField::checkTarget()
{
    const QString id = toolTip();
    if (id.isEmpty())
        return;
    const bool left = !m_userlist.contains(id);
    if (left == m_left)
        return;
    m_left = left;
    setText(left ? m_targetName + leftMark : m_targetName);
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
