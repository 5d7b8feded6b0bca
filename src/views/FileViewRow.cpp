/*
 * Shows a record's title and date side by side in two labels, which setData fills and the two
 * getters read back.
 */
#include "views/FileViewRow.h"

#include "classroom/SharedFileRules.h"

#include <QHBoxLayout>
#include <QLabel>

FileViewRow::FileViewRow(QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_date(new QLabel(this))
{
    m_title->setObjectName(QStringLiteral("title"));
    m_date->setObjectName(QStringLiteral("date"));
    // Left on automatic detection, a label would render a title that looks like markup as rich
    // text instead of showing its characters.
    for (QLabel* label : { m_title, m_date })
        label->setTextFormat(Qt::PlainText);
    auto* row = new QHBoxLayout(this);
    row->addWidget(m_title, 1);
    row->addWidget(m_date);
}

void FileViewRow::setData(const RecordPtr& record)
{
    if (!record)
        return;
    m_title->setText(record->text(QStringLiteral("title")));
    m_date->setText(SharedFileRules::dateText(record->fields()));
}

QString FileViewRow::titleText() const
{
    return m_title->text();
}

QString FileViewRow::dateText() const
{
    return m_date->text();
}
