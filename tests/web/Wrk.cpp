/*
 * Builds the command line for the load generator wrk and turns its text report into numbers. The
 * two belong together: WrkArgumente asks for the latency distribution that LiesWrkBericht later
 * reads p50 and p99 from. The figures are searched for independently, so one that is missing keeps
 * its default and does not disturb the others.
 */
#include "tests/web/Wrk.h"

#include <QRegularExpression>

namespace {

// Brings wrk's units to seconds: 250us gives 0.00025 and 2m gives 120. A value in "s" falls
// through unchanged.
double Sekunden(const QString &zahl, const QString &einheit)
{
    const double wert = zahl.toDouble();
    if (einheit == u"us")
        return wert / 1e6;
    if (einheit == u"ms")
        return wert / 1e3;
    if (einheit == u"m")
        return wert * 60;
    return wert;
}

// Finds the line that holds just the percentile and its time: "50%  635.00us" gives 0.000635. The
// multiline option lets ^ and $ match at each line, which keeps percentages elsewhere in the
// report from matching. Returns -1 if there is no such line.
double Perzentil(const QString &text, const char *welches)
{
    const QRegularExpression muster(
        QStringLiteral("^\\s*%1%\\s+([0-9.]+)(us|ms|s|m)\\s*$").arg(QLatin1StringView(welches)),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch treffer = muster.match(text);
    return treffer.hasMatch() ? Sekunden(treffer.captured(1), treffer.captured(2)) : -1;
}

} // namespace

QStringList WrkArgumente(int threads, int verbindungen, int sekunden, const QList<QByteArray> &koepfe,
                         const QString &url, const QString &skript)
{
    QStringList argumente{QStringLiteral("-t%1").arg(threads),
                          QStringLiteral("-c%1").arg(verbindungen),
                          QStringLiteral("-d%1s").arg(sekunden),
                          QStringLiteral("--timeout"),
                          QStringLiteral("5s"),
                          QStringLiteral("--latency")};
    // Each header needs an -H of its own.
    for (const QByteArray &kopf : koepfe)
        argumente << QStringLiteral("-H") << QString::fromLatin1(kopf);
    if (!skript.isEmpty())
        argumente << QStringLiteral("-s") << skript;
    argumente << url;
    return argumente;
}

TWrkErgebnis LiesWrkBericht(const QByteArray &bericht)
{
    TWrkErgebnis ergebnis;
    ergebnis.bericht = bericht;
    const QString text = QString::fromLatin1(bericht);
    if (const auto t = QRegularExpression(QStringLiteral("Requests/sec:\\s+([0-9.]+)")).match(text); t.hasMatch())
        ergebnis.anfragenJeSekunde = t.captured(1).toDouble();
    if (const auto t = QRegularExpression(QStringLiteral("([0-9]+) requests in")).match(text); t.hasMatch())
        ergebnis.anfragen = t.captured(1).toLongLong();
    if (const auto t =
            QRegularExpression(
                QStringLiteral("Socket errors: connect ([0-9]+), read ([0-9]+), write ([0-9]+), timeout ([0-9]+)"))
                .match(text);
        t.hasMatch())
        for (int i = 1; i <= 4; ++i)
            ergebnis.fehler += t.captured(i).toLongLong();
    if (const auto t = QRegularExpression(QStringLiteral("Non-2xx or 3xx responses:\\s+([0-9]+)")).match(text);
        t.hasMatch())
        ergebnis.fehler += t.captured(1).toLongLong();
    ergebnis.p50 = Perzentil(text, "50");
    ergebnis.p99 = Perzentil(text, "99");
    return ergebnis;
}
