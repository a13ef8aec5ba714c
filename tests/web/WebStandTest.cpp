/*
 * Checks how rankings become versioned JSON, without a server. A TWebVerlauf turns each changed
 * ranking into content with a number, a tag, the whole JSON and deltas from earlier versions,
 * while an unchanged or stopped one gives null. BaueStand then joins such content with the small
 * part about the page shown. The deltas are tested by replaying them on the old rows with
 * Angewendet and comparing the result with the new rows, so the outcome counts rather than the
 * exact steps.
 */
#include "web/WebStand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>

#include <gmock/gmock.h>

#include "tests/support/QStringDrucken.h"
#include "tests/web/HttpKlient.h"
#include "tests/web/TestRangliste.h"

namespace {

// Also the default titles of Eingabe, so a test that changes one title works on a copy.
const QStringList titel{"Res.", "Name", "Vorname", "Jg.", "AK.", "Ort", "Verein"};

// The time is taken anew on each call, so two inputs with the same rows may still differ in zeit.
// The tests for unchanged content rely on that time not counting as content.
TWebRangliste Eingabe(TRangliste rangliste, QStringList spaltenTitel = titel, QString sprache = QStringLiteral("de"))
{
    TWebRangliste eingabe;
    eingabe.rangliste = std::move(rangliste);
    eingabe.titel = std::move(spaltenTitel);
    eingabe.rangTitel = QStringLiteral("Rang");
    eingabe.sprache = std::move(sprache);
    eingabe.zeit = QDateTime::currentDateTime();
    return eingabe;
}

// A parse error is recorded as a test failure but does not stop the test; the caller then gets an
// empty object.
QJsonObject Json(const QByteArray &text)
{
    QJsonParseError fehler{};
    const QJsonDocument dokument = QJsonDocument::fromJson(text, &fehler);
    EXPECT_EQ(fehler.error, QJsonParseError::NoError) << fehler.errorString().toStdString();
    return dokument.object();
}

// The shape the rows have in the JSON: an array of rows, each an array of strings.
QJsonArray Zeilen(const std::vector<QStringList> &zeilen)
{
    QJsonArray json;
    for (const QStringList &zeile : zeilen)
        json.append(QJsonArray::fromStringList(zeile));
    return json;
}

// A delta applied to the rows of the version it is from, as the phone page applies it.
QJsonArray Angewendet(const QJsonArray &alt, const QJsonObject &delta)
{
    QJsonArray zeilen;
    // The next old row not yet used. Keeping and removing move it on, inserting does not. With 50
    // old rows and the steps keep 10, one new, keep 40, it goes 0, 10, 10, 50 and 51 rows come
    // out. Old rows left after the last step are not copied, so a delta has to keep the tail
    // explicitly.
    qsizetype i = 0;
    for (const QJsonValue &schritt : delta[u"aenderungen"].toArray()) {
        const QJsonObject s = schritt.toObject();
        if (s.contains(u"behalte"))
            for (int n = s[u"behalte"].toInt(); n > 0; --n)
                zeilen.append(alt.at(i++));
        else if (s.contains(u"entferne"))
            i += s[u"entferne"].toInt();
        else
            for (const QJsonValue &zeile : s[u"neu"].toArray())
                zeilen.append(zeile);
    }
    return zeilen;
}

} // namespace

TEST(WebStand, TheWholeJsonHoldsTheRankingsValuesTitlesAndColumnNames)
{
    std::vector<QStringList> zeilen = TestZeilen(3);
    // Markup, quotes, a backslash and the line separator U+2028 have to come back from the JSON as
    // the same text.
    zeilen[1][6] = QStringLiteral("<img src=x onerror=alert(1)> \"Ost\" \\ \u2028");
    zeilen[2][5] = QString(1500, u'x'); // longer than the grid shows
    // The history is a temporary that is gone after this statement; the content is held by a
    // shared pointer and stays valid without it.
    const auto inhalt = TWebVerlauf().Baue(Eingabe(TestRangliste(zeilen)));
    ASSERT_TRUE(inhalt);
    const QJsonObject json = Json(inhalt->ganz.roh);
    EXPECT_EQ(Entpacke(inhalt->ganz.gzip), inhalt->ganz.roh);
    EXPECT_EQ(json[u"lauf"].toString().toLatin1(), LaufKennung());
    // Qt's expressions, not GoogleTest's: on Windows those know no brackets.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("\\A[0-9a-f]{16}\\z")).match(QString::fromLatin1(LaufKennung())).hasMatch())
        << LaufKennung().toStdString();
    EXPECT_EQ(json[u"version"].toInt(), 1);
    // The quotes belong to the tag, as HTTP requires. The part inside is the same identity and
    // version a page sends back to ask for a delta.
    EXPECT_EQ(inhalt->etag, '"' + LaufKennung() + ".1\"");
    EXPECT_EQ(json[u"sprache"].toString(), "de");
    EXPECT_EQ(json[u"rangTitel"].toString(), "Rang");
    // Fixed column names, independent of the titles, which follow the language of the display.
    EXPECT_EQ(json[u"spalten"].toArray(),
              QJsonArray({"RESULTAT", "NAME", "VORNAME", "JAHRGANG", "ALTERSKAT", "VEREINORT", "VEREINNAME"}));
    EXPECT_EQ(json[u"titel"].toArray(), QJsonArray::fromStringList(titel));
    EXPECT_EQ(json[u"rechtsbuendig"].toArray(), QJsonArray({true, false, false, true, false, false, false}));
    EXPECT_EQ(json[u"anzahl"].toInt(), 3);
    // The 1500 characters put in above are expected back cut to 1000.
    zeilen[2][5].truncate(1000);
    EXPECT_EQ(json[u"zeilen"].toArray(), Zeilen(zeilen));
    EXPECT_FALSE(json.contains(u"seite")) << "the page shown is in /seite.json alone";
}

TEST(WebStand, BeforeTheFirstRankingVersionZeroHasNoColumnsAndNoRows)
{
    // Needs no history object, so there is something to serve before a ranking was read.
    const auto leer = TWebVerlauf::Leer();
    const QJsonObject json = Json(leer->ganz.roh);
    EXPECT_EQ(json[u"version"].toInt(), 0);
    EXPECT_EQ(json[u"anzahl"].toInt(), 0);
    EXPECT_TRUE(json[u"zeilen"].toArray().isEmpty());
    EXPECT_TRUE(json[u"titel"].toArray().isEmpty());
}

TEST(WebStand, TheVersionChangesWithTheContentOnly)
{
    TWebVerlauf verlauf;
    ASSERT_EQ(verlauf.Baue(Eingabe(TestRangliste(5)))->version, 1);
    // Null tells the caller that nothing changed and that the version it has stays current.
    EXPECT_EQ(verlauf.Baue(Eingabe(TestRangliste(5))), nullptr) << "the same rows read again, later";
    struct TFall
    {
        const char *was;
        TWebRangliste eingabe;
        bool mitAenderungen; // what changed since version 1 can be said row by row
    };
    QStringList andereTitel = titel;
    andereTitel[1] = QStringLiteral("Nom");
    std::vector<QStringList> anders = TestZeilen(5);
    anders[3][0] = QStringLiteral("1");
    // Each case is compared with the one before it, so the changed title and language are carried
    // along and just one thing differs at a time. "back" returns to the rows of version 1 and
    // still gets a new number, 3. A changed title or language lies outside the rows, so no delta
    // is offered for it.
    const TFall faelle[] = {
        {"a value", Eingabe(TestRangliste(anders)), true},
        {"back", Eingabe(TestRangliste(5)), true},
        {"a title", Eingabe(TestRangliste(5), andereTitel), false},
        {"the language", Eingabe(TestRangliste(5), andereTitel, QStringLiteral("fr")), false},
        {"a row less", Eingabe(TestRangliste(4), andereTitel, QStringLiteral("fr")), true},
    };
    qint64 version = 1;
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        const auto inhalt = verlauf.Baue(fall.eingabe);
        ASSERT_TRUE(inhalt);
        // Raises version to the expected number, so version - 1 below is the version of the case
        // before. The five cases give 2 to 6.
        EXPECT_EQ(inhalt->version, ++version);
        EXPECT_EQ(inhalt->Seit(version - 1) != nullptr, fall.mitAenderungen);
        EXPECT_NE(inhalt->Seit(version), nullptr) << "its own version: nothing changed";
        // Handing over the same input again must not use up a number, or the next case would find
        // its version one too high.
        EXPECT_EQ(verlauf.Baue(fall.eingabe), nullptr);
    }
}

TEST(WebStand, OneNewResultAmongTenThousandRowsIsAFewHundredBytes)
{
    TWebVerlauf verlauf;
    std::vector<QStringList> zeilen = TestZeilen(10000);
    const auto vorher = verlauf.Baue(Eingabe(TestRangliste(zeilen)));
    // Inserted in the middle, so rows have to be kept on both sides of the new one; names with
    // accents take more than one byte per letter in UTF-8.
    zeilen.insert(zeilen.begin() + 4321,
                  QStringList{"957", "Meier", "Anna", "1990", "D", "Château-d'Œx", "Schützen Château-d'Œx"});
    const auto inhalt = verlauf.Baue(Eingabe(TestRangliste(zeilen)));
    ASSERT_TRUE(inhalt);
    const TWebTeil *delta = inhalt->Seit(vorher->version);
    ASSERT_NE(delta, nullptr);
    // The wide bound is the requirement, the 500 below what the delta really needs; the two fail
    // separately.
    EXPECT_LE(delta->roh.size(), 10000) << "the target, plain: " << delta->roh.constData();
    EXPECT_LE(delta->gzip.size(), 10000);
    EXPECT_LT(delta->roh.size(), 500) << "in fact";
    EXPECT_EQ(Entpacke(delta->gzip), delta->roh);
    EXPECT_GT(inhalt->ganz.roh.size(), 500000) << "against the whole";

    const QJsonObject json = Json(delta->roh);
    EXPECT_EQ(json[u"lauf"].toString().toLatin1(), LaufKennung());
    EXPECT_EQ(json[u"version"].toInt(), inhalt->version);
    EXPECT_EQ(json[u"von"].toInt(), vorher->version);
    EXPECT_EQ(json[u"anzahl"].toInt(), 10001);
    // Small is not enough: replayed on the old rows, the delta has to give the new ranking in
    // full.
    EXPECT_EQ(Angewendet(Json(vorher->ganz.roh)[u"zeilen"].toArray(), json), Zeilen(zeilen));
}

TEST(WebStand, ThirtyTwoVersionsBackAPageGetsWhatChangedBeyondThatTheWhole)
{
    TWebVerlauf verlauf;
    std::vector<QStringList> zeilen = TestZeilen(2000);
    // Index 0 holds the rows of version 1, so version n is found at n - 1.
    std::vector<QJsonArray> versionen{Zeilen(zeilen)};
    std::shared_ptr<const TWebInhalt> inhalt = verlauf.Baue(Eingabe(TestRangliste(zeilen)));
    // One row in and one out per version, so the count stays at 2000. For version 2 the new row
    // goes in at 74 and the row at 22 is taken out; the differing factors spread the changes over
    // the table.
    for (int version = 2; version <= 40; ++version) {
        zeilen.insert(zeilen.begin() + (version * 37) % int(zeilen.size()),
                      QStringList{"999", QStringLiteral("Neu %1").arg(version), "", "", "", "", ""});
        zeilen.erase(zeilen.begin() + (version * 11) % int(zeilen.size()));
        versionen.push_back(Zeilen(zeilen));
        inhalt = verlauf.Baue(Eingabe(TestRangliste(zeilen)));
        ASSERT_EQ(inhalt->version, version);
    }
    for (qint64 von = 1; von <= 40; ++von) {
        SCOPED_TRACE(von);
        const TWebTeil *delta = inhalt->Seit(von);
        // With 40 as the newest version, 40 - 32 = 8 is the oldest with a delta; versions 1 to 7
        // get null and are answered with the whole.
        ASSERT_EQ(delta != nullptr, von >= 40 - 32);
        if (delta) {
            // Each delta leads straight to version 40 in one application, not by way of the
            // versions between.
            EXPECT_EQ(Angewendet(versionen[std::size_t(von - 1)], Json(delta->roh)), versionen.back());
        }
    }
}

TEST(WebStand, AChangeLargerThanHalfTheWholeIsAnsweredWhole)
{
    TWebVerlauf verlauf;
    std::vector<QStringList> zeilen = TestZeilen(100);
    verlauf.Baue(Eingabe(TestRangliste(zeilen)));
    // The same rows in the opposite order: a delta can only keep, remove and insert, so it would
    // have to send nearly the whole table again as new rows.
    std::reverse(zeilen.begin(), zeilen.end());
    const auto inhalt = verlauf.Baue(Eingabe(TestRangliste(zeilen)));
    ASSERT_TRUE(inhalt);
    EXPECT_EQ(inhalt->Seit(1), nullptr);
}

TEST(WebStand, AStopAskedForBuildsNothingAndKeepsTheVersions)
{
    TWebVerlauf verlauf;
    std::stop_source halt;
    // Requested before the build starts, so the result does not depend on how fast the rows are
    // worked through.
    halt.request_stop();
    EXPECT_EQ(verlauf.Baue(Eingabe(TestRangliste(5000)), halt.get_token()), nullptr);
    // The same rows are still new to the history and get number 1: the stopped attempt neither
    // used a version nor was remembered as the last content.
    EXPECT_EQ(verlauf.Baue(Eingabe(TestRangliste(5000)))->version, 1);
}

TEST(WebStand, TheSmallPartSaysWhenWhatSinceWhenUpToWhereAndThePageShown)
{
    const auto inhalt = TWebVerlauf().Baue(Eingabe(TestRangliste(30)));
    // A fixed offset of 3600 seconds, so that the expected text does not depend on the time zone
    // of the machine.
    const QDateTime zeit(QDate(2026, 12, 18), QTime(14, 3, 21), QTimeZone(3600));
    struct TFall
    {
        TWebSeite seite;
        QByteArray erwartet; // after the run's identity and the version
    };
    // What is not known is written as null, and an empty page has neither von nor bis. In the
    // second case the failure lies 60 seconds after 14:03:21, hence 14:04:21, and von and bis are
    // the first and last rank, 23 and 25.
    const TFall faelle[] = {
        {{}, R"("zeit":null,"fehlerSeit":null,"rollenBis":null,"seite":{"raenge":[]}})"},
        {{zeit, zeit.addSecs(60), 30, {23, 24, 25}},
         R"("zeit":"2026-12-18T14:03:21+01:00","fehlerSeit":"2026-12-18T14:04:21+01:00","rollenBis":30,)"
         R"("seite":{"raenge":[23,24,25],"von":23,"bis":25}})"},
    };
    for (const TFall &fall : faelle) {
        const auto stand = BaueStand(inhalt, fall.seite);
        EXPECT_EQ(stand->seite.roh, "{\"lauf\":\"" + LaufKennung() + "\",\"version\":1," + fall.erwartet);
        EXPECT_EQ(Entpacke(stand->seite.gzip), stand->seite.roh);
        // Called for its check alone: the text has to parse as JSON.
        Json(stand->seite.roh);
        // Compares the pointers: the snapshot shares the content instead of building it again for
        // a page turn.
        EXPECT_EQ(stand->inhalt, inhalt);
    }
}

TEST(WebStand, TimesCarryTheirOffsetFromUtc)
{
    const QDate tag(2026, 7, 1);
    const QTime uhr(8, 5, 9);
    EXPECT_EQ(IsoZeit(QDateTime(tag, uhr, QTimeZone(7200))), "2026-07-01T08:05:09+02:00");
    // The offset is -(18000 + 1800) = -19800 seconds, which has to read -05:30, with the sign
    // applying to hours and minutes together.
    EXPECT_EQ(IsoZeit(QDateTime(tag, uhr, QTimeZone(-(5 * 3600 + 1800)))), "2026-07-01T08:05:09-05:30");
    // UTC is written as +00:00 and not as Z.
    EXPECT_EQ(IsoZeit(QDateTime(tag, uhr, QTimeZone::utc())), "2026-07-01T08:05:09+00:00");
    const QDateTime lokal = QDateTime::currentDateTime();
    // Compared in whole seconds, because the text carries no milliseconds.
    EXPECT_EQ(QDateTime::fromString(QString::fromLatin1(IsoZeit(lokal)), Qt::ISODate).toSecsSinceEpoch(),
              lokal.toSecsSinceEpoch());
}
