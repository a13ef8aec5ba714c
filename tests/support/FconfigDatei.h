#pragma once

#include <map>

#include <QByteArray>

// A settings file in the installation's layout, its lines as the competition software writes them
// (language 1, 12 clubs, save folder C:\Sicherung, database folder D:\Schiessen, scroll bars Y, save
// file 4), cut to anzahl lines, with the lines given replaced; lines past 20 read "Zeile k".
QByteArray FconfigDatei(const std::map<int, QByteArray> &ersetzt = {}, int anzahl = 20,
                        const QByteArray &zeilenende = "\r\n");
