#include "results/ResultatVerbindung.h"

#include <vector>

#include <QLocale>

#include <firebird/Interface.h>

#include "results/FbStatus.h"
#include "results/LeseTransaktion.h"
#include "results/RanglistenAbfrage.h"
#include "results/Spaltenwerte.h"

using namespace Firebird;

TResultatVerbindung::TResultatVerbindung(TVerbindungsDaten daten)
    : daten_(std::move(daten))
{
}

TResultatVerbindung::~TResultatVerbindung()
{
    try {
        Schliesse();
    } catch (const std::exception &) {
        // The program is ending; the server drops the attachment by itself.
    }
}

void TResultatVerbindung::SetzeVerbindungsDaten(TVerbindungsDaten daten)
{
    Schliesse();
    if (daten.clientBibliothek != daten_.clientBibliothek)
        master_ = nullptr;
    daten_ = std::move(daten);
}

void TResultatVerbindung::SetzeDatenbank(const QString &datenbank)
{
    Schliesse();
    datenbank_ = datenbank;
    herkunft_ = TNamensHerkunft::gegeben;
}

void TResultatVerbindung::SetzeDatenbankOrt(const QString &db_dir)
{
    const QString datei = QStringLiteral("fs.fdb");
    if (db_dir.isEmpty()) {
        SetzeDatenbank(datei);
        herkunft_ = TNamensHerkunft::zeile14Leer;
        return;
    }
    // The installation writes Windows folder names; a folder given as a POSIX path is joined the POSIX way.
    const QChar trenner = db_dir.startsWith(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\');
    SetzeDatenbank(db_dir + trenner + datei);
    herkunft_ = TNamensHerkunft::zeile14;
    Oeffne();
}

QString TResultatVerbindung::VerbindungsName() const
{
    return ::VerbindungsName(daten_, datenbank_);
}

void TResultatVerbindung::Sperre(const QString &meldung)
{
    Schliesse();
    sperre_ = meldung;
}

TDatenbankFehler TResultatVerbindung::MitDatenbank(const TDatenbankFehler &fehler, const char *wasScheiterte) const
{
    return TDatenbankFehler(
        fehler.Meldung(),
        QStringLiteral("%1\n%2").arg(
            QString::fromUtf8(wasScheiterte).arg(BeschreibeDatenbank(daten_, datenbank_, herkunft_)),
            fehler.MitKontext()),
        fehler.IstVerbindungVerloren());
}

template <class Schritt>
auto TResultatVerbindung::MitStatus(Schritt schritt)
{
    if (!master_)
        master_ = LadeFbClient(daten_.clientBibliothek);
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
    TWache wache = waechter_.Bewache(master_, verbindung_.get(), daten_.antwortFrist);
    try {
        auto ergebnis = MitStatus(schritt);
        if (wache.Entlasse())
            verbindung_.GibFrei(); // cut off just as the last call returned
        return ergebnis;
    } catch (const TDatenbankFehler &fehler) {
        if (!wache.Entlasse())
            throw;
        verbindung_.GibFrei();
        const QString sekunden = QLocale::c().toString(daten_.antwortFrist.count() / 1000.0);
        throw TDatenbankFehler(fehler.Meldung(),
                               QStringLiteral("Die Datenbank hat nicht innert %1 Sekunden geantwortet, die Verbindung "
                                              "wurde getrennt.\n%2")
                                   .arg(sekunden, fehler.MitKontext()),
                               true);
    }
}

void TResultatVerbindung::Oeffne()
{
    if (IstOffen())
        return;
    if (!sperre_.isEmpty())
        throw TDatenbankFehler(sperre_);
    // The client takes the name as a C string, which a NUL would end early: another file would be opened.
    if (VerbindungsName().contains(QChar(u'\0')))
        throw TDatenbankFehler(
            QStringLiteral("Der Datenbankname \"%1\" enthält ein NUL-Zeichen").arg(VerbindungsName()));
    PruefeLaufwerk(daten_, datenbank_, herkunft_);
    try {
        Verbinde();
    } catch (const TDatenbankFehler &fehler) {
        throw MitDatenbank(fehler, "Die Datenbank %1 kann nicht geöffnet werden:");
    }
}

void TResultatVerbindung::Verbinde()
{
    MitStatus([this](ThrowStatusWrapper &status) {
        TFbHandle<IXpbBuilder> dpb(master_->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0));
        FuegeAnmeldungEin(status, dpb.get(), daten_);
        dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
        // Bounds the attempt to reach a server, one that does not answer included: the watchdog has
        // no attachment to cut off before there is one.
        dpb->insertInt(&status, isc_dpb_connect_timeout, daten_.verbindungsFrist);
        const QByteArray name = VerbindungsName().toLocal8Bit();
        IProvider *provider = master_->getDispatcher();
        TFbHandle<IProvider> providerHandle(provider);
        verbindung_ = TFbHandle<IAttachment>(provider->attachDatabase(
            &status, name.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status)));
    });
}

void TResultatVerbindung::Schliesse()
{
    if (!IstOffen())
        return;
    // A server that no longer answers would hold the detach, and with it the program's end, forever.
    const TWache wache = waechter_.Bewache(master_, verbindung_.get(), daten_.antwortFrist);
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
        throw MitDatenbank(fehler, "Die Rangliste kann nicht aus der Datenbank %1 gelesen werden:");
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
