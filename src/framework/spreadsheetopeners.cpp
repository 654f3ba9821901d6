/*
 * Holds the spreadsheet openers in a function-local static, filled on first use with the
 * platform's pair: the desktop's handler, then an office suite found on the PATH. Installing new
 * openers swaps them in and hands back the old list.
 */
#include "framework/spreadsheetopeners.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace framework {

namespace {

bool openOnDesktop(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

std::vector<SpreadsheetOpener>& installed()
{
    static std::vector<SpreadsheetOpener> openers = platformSpreadsheetOpeners();
    return openers;
}

} // namespace

bool openInOfficeSuite(const QString& path)
{
    // Only the first program found is started; if it fails to start, the other name is not tried.
    for (const QString& name : {QStringLiteral("soffice"), QStringLiteral("libreoffice")}) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty())
            return QProcess::startDetached(program, {path});
    }
    return false;
}

std::vector<SpreadsheetOpener> platformSpreadsheetOpeners()
{
    return {openOnDesktop, openInOfficeSuite};
}

const std::vector<SpreadsheetOpener>& spreadsheetOpeners()
{
    return installed();
}

std::vector<SpreadsheetOpener> setSpreadsheetOpeners(std::vector<SpreadsheetOpener> openers)
{
    std::swap(installed(), openers);
    return openers;
}

} // namespace framework
