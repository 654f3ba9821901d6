#pragma once
// The programs abrir_planilha tries, in order, to show a saved spreadsheet.
// Each opener returns whether it started a program for the file (it may
// also throw); tests install their own.

#include <functional>
#include <vector>

#include <QString>

namespace framework {

using SpreadsheetOpener = std::function<bool(const QString& path)>;

// This platform's openers: the desktop's default program for the file,
// then LibreOffice ("soffice", else "libreoffice", found on the PATH).
std::vector<SpreadsheetOpener> platformSpreadsheetOpeners();
// LibreOffice alone, started detached with the file.
bool openInOfficeSuite(const QString& path);

// The installed openers (the platform's unless others are installed).
const std::vector<SpreadsheetOpener>& spreadsheetOpeners();
// Installs `openers`; returns those installed before.
std::vector<SpreadsheetOpener> setSpreadsheetOpeners(std::vector<SpreadsheetOpener> openers);

} // namespace framework
