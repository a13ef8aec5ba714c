#include "results/ResultatVerbindung.h"

#include <vector>

#include <QLocale>

#include <firebird/Interface.h>

#include "results/FbStatus.h"
#include "results/LeseTransaktion.h"
#include "results/RanglistenAbfrage.h"
#include "results/Spaltenwerte.h"

using namespace Firebird;

namespace {

QString Sekunden(std::chrono::milliseconds frist)
{
    return QLocale::c().toString(double(frist.count()) / 1000.0);
}

// What an attempt to attach that outlives the connect limit ends in. The client may go on waiting, in
// the kernel's retries of a connection that is never answered for two minutes; the display says so
// at the limit and makes no other attempt meanwhile.
TDatenbankFehler KeineVerbindung(std::chrono::milliseconds frist)
{
    return TDatenbankFehler(QStringLiteral("Keine Antwort innert %1 Sekunden; der Firebird-Client wartet weiter, "
                                           "und bis er aufgibt, beginnt kein neuer Versuch")
                                .arg(Sekunden(frist)));
}

// What a run or a detach that outlives the answer limit ends in: the watchdog has cut the attachment.
TDatenbankFehler KeineAntwort(std::chrono::milliseconds frist)
{
    return TDatenbankFehler(
        QStringLiteral("Die Datenbank hat nicht innert %1 Sekunden geantwortet, die Verbindung wurde getrennt")
            .arg(Sekunden(frist)),
        true);
}

} // namespace

TResultatVerbindung::TResultatVerbindung(TVerbindungsDaten daten)
{
    ziel_.daten = std::move(daten);
}

TResultatVerbindung::~TResultatVerbindung()
{
    try {
        Schliesse();
    } catch (const std::exception &) {
        // The program is ending; the server drops the attachment by itself.
    }
}

void TResultatVerbindung::SetzeZiel(TDatenbankZiel ziel)
{
    if (ziel == ziel_)
        return;
    Schliesse();
    if (ziel.daten.clientBibliothek != ziel_.daten.clientBibliothek)
        master_ = nullptr;
    ziel_ = std::move(ziel);
}

void TResultatVerbindung::SetzeVerbindungsDaten(TVerbindungsDaten daten)
{
    TDatenbankZiel ziel = ziel_;
    ziel.daten = std::move(daten);
    SetzeZiel(std::move(ziel));
}

void TResultatVerbindung::SetzeDatenbank(const QString &datenbank)
{
    TDatenbankZiel ziel = ziel_;
    ziel.SetzeDatenbank(datenbank);
    SetzeZiel(std::move(ziel));
}

void TResultatVerbindung::SetzeDatenbankOrt(const QString &db_dir, TZeile14 zeile14)
{
    Schliesse();
    TDatenbankZiel ziel = ziel_;
    const bool sofort = ziel.SetzeDatenbankOrt(db_dir, zeile14);
    SetzeZiel(std::move(ziel));
    if (sofort)
        Oeffne();
}

void TResultatVerbindung::SetzeBeiFristablauf(TWaechter::TBeiAblauf beiAblauf)
{
    waechter_.SetzeBeiAblauf(std::move(beiAblauf));
}

TDatenbankFehler TResultatVerbindung::MitDatenbank(const TDatenbankFehler &fehler, const char *wasScheiterte) const
{
    return TDatenbankFehler(
        fehler.Meldung(),
        QStringLiteral("%1\n%2").arg(QString::fromUtf8(wasScheiterte).arg(ziel_.Beschreibung()), fehler.MitKontext()),
        fehler.IstVerbindungVerloren());
}

TDatenbankFehler TResultatVerbindung::Oeffnungsfehler(const TDatenbankFehler &fehler) const
{
    return MitDatenbank(fehler, "Die Datenbank %1 kann nicht geöffnet werden:");
}

TDatenbankFehler TResultatVerbindung::Lesefehler(const TDatenbankFehler &fehler) const
{
    return MitDatenbank(fehler, "Die Rangliste kann nicht aus der Datenbank %1 gelesen werden:");
}

template <class Schritt>
auto TResultatVerbindung::MitStatus(Schritt schritt)
{
    if (!master_)
        master_ = LadeFbClient(ziel_.daten.clientBibliothek);
    try {
        return MitFbStatus(master_, schritt);
    } catch (const TDatenbankFehler &fehler) {
        if (fehler.IstVerbindungVerloren())
            verbindung_.GibFrei();
        throw;
    }
}

// Client calls on the open attachment, cut off by the watchdog when they take longer than the answer limit.
template <class Schritt>
auto TResultatVerbindung::FuehreBewachtAus(Schritt schritt)
{
    const TDatenbankFehler abgeschnitten = KeineAntwort(ziel_.daten.antwortFrist);
    TWache wache = waechter_.Bewache(master_, verbindung_.get(), ziel_.daten.antwortFrist, Lesefehler(abgeschnitten));
    try {
        auto ergebnis = MitStatus(schritt);
        if (wache.Entlasse())
            verbindung_.GibFrei(); // cut off just as the last call returned
        return ergebnis;
    } catch (const TDatenbankFehler &) {
        if (!wache.Entlasse())
            throw;
        // The client's own text after the abort says only that the connection was shut; the message
        // is the one the watchdog handed on when the time was up.
        verbindung_.GibFrei();
        throw abgeschnitten;
    }
}

void TResultatVerbindung::Oeffne()
{
    if (IstOffen())
        return;
    if (!ziel_.sperre.isEmpty())
        throw TDatenbankFehler(ziel_.sperre);
    // The client takes the name as a C string, which a NUL would end early: another file would be opened.
    if (VerbindungsName().contains(QChar(u'\0')))
        throw TDatenbankFehler(
            QStringLiteral("Der Datenbankname \"%1\" enthält ein NUL-Zeichen").arg(VerbindungsName()));
    PruefeLaufwerk(ziel_);
    try {
        PruefeOrdner(ziel_);
        Verbinde();
    } catch (const TDatenbankFehler &fehler) {
        throw Oeffnungsfehler(fehler);
    }
}

void TResultatVerbindung::Verbinde()
{
    const std::chrono::milliseconds frist = ziel_.daten.verbindungsFrist;
    const TDatenbankFehler zuSpaet = KeineVerbindung(frist);
    // Loading the client is part of the attempt: a library on a disk that hangs holds it as well.
    TWache wache = waechter_.Bewache(master_, nullptr, frist, Oeffnungsfehler(zuSpaet));
    try {
        MitStatus([&](ThrowStatusWrapper &status) {
            TFbHandle<IXpbBuilder> dpb(
                master_->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0));
            FuegeAnmeldungEin(status, dpb.get(), ziel_.daten);
            dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
            // The client's own limit for reaching a server, one that accepts and never answers included,
            // a second past the display's, so that the display's message comes first and the client gives
            // up soon after it. It does not cover a connection the network never answers: the kernel's
            // retries hold that one for two minutes, which the display's limit does not wait for.
            const auto sekunden = std::chrono::ceil<std::chrono::seconds>(frist) + std::chrono::seconds(1);
            dpb->insertInt(&status, isc_dpb_connect_timeout, int(sekunden.count()));
            const QByteArray name = VerbindungsName().toLocal8Bit();
            IProvider *provider = master_->getDispatcher();
            TFbHandle<IProvider> providerHandle(provider);
            verbindung_ = TFbHandle<IAttachment>(provider->attachDatabase(
                &status, name.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status)));
        });
    } catch (const TDatenbankFehler &) {
        // What the client says after the limit, its own timeout for one, is not what the operator was told.
        if (wache.Entlasse())
            throw zuSpaet;
        throw;
    }
    // An attachment made after the limit is kept for the next run; this attempt has failed all the same.
    if (wache.Entlasse())
        throw zuSpaet;
}

void TResultatVerbindung::Schliesse()
{
    Schliesse(ziel_.daten.antwortFrist);
}

void TResultatVerbindung::Schliesse(std::chrono::milliseconds frist)
{
    if (!IstOffen())
        return;
    // A server that no longer answers would hold the detach, and with it the program's end, forever.
    // Whoever waits meanwhile waits for the attachment that was to follow it.
    const TWache wache = waechter_.Bewache(master_, verbindung_.get(), frist, Oeffnungsfehler(KeineAntwort(frist)));
    TFbStatus status(master_);
    try {
        verbindung_.Schliesse(status.Wrapper());
    } catch (const FbException &) {
        // A dead attachment cannot be detached; letting go of it is all there is to do.
        verbindung_.GibFrei();
    }
}

TRangliste TResultatVerbindung::FuehreRanglisteAus()
{
    Oeffne();
    try {
        return LiesRangliste();
    } catch (const TDatenbankFehler &fehler) {
        throw Lesefehler(fehler);
    }
}

TRangliste TResultatVerbindung::LiesRangliste()
{
    return FuehreBewachtAus([this](ThrowStatusWrapper &status) {
        TLeseTransaktion transaktion(master_, status, verbindung_.get());

        const QByteArray abfrage = RanglistenAbfrage().toUtf8();
        TFbHandle<IStatement> anweisung(verbindung_->prepare(&status, transaktion.get(), abfrage.size(),
                                                             abfrage.constData(), SQL_DIALECT_V6,
                                                             IStatement::PREPARE_PREFETCH_METADATA));
        TFbHandle<IMessageMetadata> metadaten(anweisung->getOutputMetadata(&status));
        TSpaltenwerte werte(status, master_, metadaten.get());
        TRangliste rangliste(werte.SpaltenNamen(), werte.Rechtsbuendig());

        TFbHandle<IResultSet> cursor(
            anweisung->openCursor(&status, transaktion.get(), nullptr, nullptr, metadaten.get(), 0));
        std::vector<unsigned char> zeile(metadaten->getMessageLength(&status));
        while (cursor->fetchNext(&status, zeile.data()) == IStatus::RESULT_OK)
            werte.LeseZeile(zeile.data(), verbindung_.get(), transaktion.get(), rangliste);
        cursor.Schliesse(status);
        anweisung.Schliesse(status);
        transaktion.Schliesse(status);

        rangliste.SchliesseAb();
        return rangliste;
    });
}
