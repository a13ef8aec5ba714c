// The web view's JSON strings over any UTF-16, such as a database's bad data holds: always valid
// JSON, one line, and read back as the text with each surrogate without its partner replaced.

#include <cstdint>
#include <cstring>

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

#include "tests/fuzz/FuzzUmgebung.h"
#include "web/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t laenge)
{
    QString text(qsizetype(laenge / 2), Qt::Uninitialized);
    if (!text.isEmpty())
        std::memcpy(text.data(), daten, laenge / 2 * 2);
    QByteArray json("[");
    SchreibeJsonText(json, text);
    SchreibeJson(json, "]");
    Pruefe(!json.contains('\n') && !json.contains('\r'), "one line");

    QJsonParseError fehler{};
    const QJsonDocument dokument = QJsonDocument::fromJson(json, &fehler);
    Pruefe(fehler.error == QJsonParseError::NoError, "valid JSON");
    QString erwartet;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            erwartet.append(text[i]).append(text[i + 1]);
            ++i;
        } else if (text[i] != QChar(0xfeff)) { // which Qt's reader drops even inside a string
            erwartet.append(text[i].isSurrogate() ? QChar(QChar::ReplacementCharacter) : text[i]);
        }
    }
    Pruefe(dokument.array().at(0).toString() == erwartet, "the text read back");
    return 0;
}
