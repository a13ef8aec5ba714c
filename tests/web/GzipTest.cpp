#include "web/Gzip.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "tests/web/HttpKlient.h"

namespace {

QByteArray Zufall(qsizetype laenge)
{
    QByteArray daten(laenge, Qt::Uninitialized);
    QRandomGenerator zufall(42);
    for (char &c : daten)
        c = char("abcdefghij{}[],\"0123456789"[zufall.bounded(26)]);
    return daten;
}

} // namespace

// One beginning serves many endings: every page turn appends its own to the same compressed ranking.
TEST(Gzip, ABeginningWithAnyEndingIsOneStreamOfTheWholeText)
{
    for (const qsizetype laenge : {0, 1, 1000, 300000}) {
        const QByteArray anfang = Zufall(laenge);
        const TGzipAnfang gepackt = GzipAnfang(anfang);
        for (const QByteArray &rest :
             {QByteArray(), QByteArray("}"), QByteArray(",\"seite\":{\"raenge\":[1,2,3]}}"), Zufall(70000)}) {
            EXPECT_EQ(Entpacke(gepackt.daten + GzipEnde(gepackt, rest)), anfang + rest)
                << laenge << " + " << rest.size();
        }
    }
    EXPECT_EQ(Entpacke(Gzip("Rangliste")), "Rangliste");
    EXPECT_EQ(Entpacke(Gzip("")), "");
}
