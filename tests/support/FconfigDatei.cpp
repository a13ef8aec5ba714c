/*
 * Puts a settings file together byte by byte, from twenty typical lines and the caller's
 * replacements.
 */
#include "tests/support/FconfigDatei.h"

#include <vector>

namespace {

const std::vector<QByteArray> typischeZeilen = {
    "1", "Sch\xFCtzenfest 2024", "N", "N", "3", "12", "N", "",  "C:\\Sicherung", "0", "N", "Y",
    "",  "D:\\Schiessen",        "N", "0", "Y", "N",  "4", "N",
};

} // namespace

QByteArray FconfigDatei(const std::map<int, QByteArray> &ersetzt, int anzahl, const QByteArray &zeilenende)
{
    QByteArray inhalt;
    for (int k = 1; k <= anzahl; ++k) {
        QByteArray zeile = k <= 20 ? typischeZeilen[k - 1] : "Zeile " + QByteArray::number(k);
        // A replacement wins over the typical line and over "Zeile k" alike; a key outside 1 to
        // anzahl is never looked up and adds no line.
        if (const auto it = ersetzt.find(k); it != ersetzt.end())
            zeile = it->second;
        inhalt += zeile + zeilenende;
    }
    return inhalt;
}
