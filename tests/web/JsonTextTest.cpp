/*
 * Checks the JSON string writer in two ways: against a table of exact bytes, and by a round trip
 * of random UTF-16 through Qt's own JSON reader. Json starts from an empty buffer and Gelesen
 * reads the result back, so the two together form the round trip. The last test builds an array in
 * one buffer to show that the writers append.
 */
#include "web/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "tests/support/QStringDrucken.h"

namespace {

QByteArray Json(QStringView text)
{
    QByteArray json;
    SchreibeJsonText(json, text);
    return json;
}

// The text as JSON reads it back, or a null string where the JSON is not valid.
QString Gelesen(const QByteArray &json)
{
    QJsonParseError fehler{};
    // The brackets make the string an array element, since a document has an array or object at
    // its top.
    const QJsonDocument dokument = QJsonDocument::fromJson('[' + json + ']', &fehler);
    if (fehler.error != QJsonParseError::NoError)
        return {};
    return dokument.array().at(0).toString();
}

} // namespace

TEST(JsonText, EscapesWhatJsonAndJavaScriptNeedAndWritesTheRestAsUtf8)
{
    struct TFall
    {
        QString text;
        QByteArray json;
    };
    const TFall faelle[] = {
        {QString(), R"("")"},
        {QStringLiteral("Müller"), "\"M\xc3\xbcller\""},
        {QStringLiteral("a\"b"), R"("a\"b")"},
        {QStringLiteral("C:\\fs.fdb"), R"("C:\\fs.fdb")"},
        {QStringLiteral("a\nb\rc\td"), R"("a\nb\rc\td")"},
        {QString(QChar(0)) + QChar(1) + QChar(0x1f) + QChar(0x08) + QChar(0x0c), R"("\u0000\u0001\u001f\u0008\u000c")"},
        {QStringLiteral("\u007f</script>"), "\"\x7f</script>\""},
        {QStringLiteral("\u20ac"), "\"\xe2\x82\xac\""},
        {QStringLiteral("a\u2028b\u2029c"), R"("a\u2028b\u2029c")"},
        {QString::fromUcs4(U"\U0001F3AF"), "\"\xf0\x9f\x8e\xaf\""},
        {QString(QChar(0xd83c)), "\"\xef\xbf\xbd\""},
        {QString(QChar(0xdfaf)) + u'x', "\"\xef\xbf\xbdx\""},
        {QString(QChar(0xd83c)) + QChar(0xd83c) + QChar(0xdfaf), "\"\xef\xbf\xbd\xf0\x9f\x8e\xaf\""},
    };
    for (const TFall &fall : faelle)
        EXPECT_EQ(Json(fall.text), fall.json) << fall.text.toStdString();
}

// Any UTF-16 a database can hand over, lone surrogates included, gives valid JSON of the same text.
TEST(JsonText, AnyTextGivesValidJsonThatReadsBackAsTheText)
{
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator zufall(2026);
    // About half of the characters come from this list, because uniformly random ones would seldom
    // hit a quote, a control character or a matching surrogate pair.
    const char16_t auswahl[] = {u'a',   u'"',   u'\\',  u'/',   0,      0x1f,   0x7f,   0xe9, 0x2028,
                                0x2029, 0xfffe, 0xffff, 0xd800, 0xdbff, 0xdc00, 0xdfff, u'\n'};
    for (int runde = 0; runde < 2000; ++runde) {
        QString text;
        // The start value is drawn once, so a text has 0 to 19 UTF-16 units.
        for (int i = zufall.bounded(20); i > 0; --i)
            text.append(QChar(zufall.bounded(2) ? auswahl[zufall.bounded(int(std::size(auswahl)))]
                                                : char16_t(zufall.bounded(0x10000))));
        // Qt's reader drops a byte order mark even inside a string, which JSON keeps: none here.
        text.replace(QChar(0xfeff), u'x');
        // What a reader gets: each surrogate without its partner replaced.
        QString erwartet;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // The length is tested before the next unit is read, as a high surrogate may stand
            // last. A pair is copied whole and its second half skipped, or it would be taken for a
            // lone one.
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                erwartet.append(text[i]).append(text[i + 1]);
                ++i;
            } else {
                erwartet.append(text[i].isSurrogate() ? QChar(QChar::ReplacementCharacter) : text[i]);
            }
        }
        const QByteArray json = Json(text);
        ASSERT_EQ(Gelesen(json), erwartet) << json.toHex().constData();
        ASSERT_FALSE(json.contains('\n')) << "one line";
    }
}

TEST(JsonText, AppendsToWhatIsThere)
{
    QByteArray json("[");
    SchreibeJsonText(json, u"a");
    SchreibeJson(json, ",");
    SchreibeJsonText(json, u"b");
    SchreibeJson(json, "]");
    EXPECT_EQ(json, R"(["a","b"])");
}
