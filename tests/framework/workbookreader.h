#pragma once
// A workbook read back as readxlsx.py prints it (openpyxl, the system's
// Python): the tests that build this header define READXLSX and PYTHON3.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QtTest>

namespace workbooktest {

// The workbook; empty when it cannot be read.
inline QJsonObject readWorkbook(const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral(PYTHON3), {QStringLiteral(READXLSX), path});
    if (!reader.waitForFinished(120000) || reader.exitCode() != 0) {
        qWarning("readxlsx.py: %s", reader.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

inline QJsonObject sheet(const QJsonObject& workbook, int index)
{
    return workbook[QStringLiteral("sheets")].toArray()[index].toObject();
}

inline QJsonArray rows(const QJsonObject& workbook, int index = 0)
{
    return sheet(workbook, index)[QStringLiteral("rows")].toArray();
}

inline QStringList sheetNames(const QJsonObject& workbook)
{
    QStringList names;
    for (const QJsonValue& s : workbook[QStringLiteral("sheets")].toArray())
        names << s.toObject()[QStringLiteral("name")].toString();
    return names;
}

} // namespace workbooktest
