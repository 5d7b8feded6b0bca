#pragma once

#include "model/Record.h"

#include <QWidget>

class QLabel;

// One row of the shared-file list: the file's title and date. Given no record it keeps
// what it shows.
class FileViewRow : public QWidget {
    Q_OBJECT
public:
    explicit FileViewRow(QWidget* parent = nullptr);

    void setData(const RecordPtr& record);
    QString titleText() const;
    QString dateText() const;

private:
    QLabel* m_title;
    QLabel* m_date;
};
