#include "display/FehlerMelder.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "display/MeldungsProtokoll.h"
#include "results/DatenbankFehler.h"
#include "settings/FehlerMitKontext.h"

namespace {

// A box holds a few screens of text at most. Laying out a message of megabytes, such as a settings
// line quoted whole, would keep Qt busy for a minute with the display frozen. The middle goes; the
// start and the end stay, and the end says what went wrong.
constexpr qsizetype meldungsAnfang = 600;
constexpr qsizetype meldungsEnde = 300;

QString Gekuerzt(const QString &meldung)
{
    if (meldung.size() <= meldungsAnfang + meldungsEnde + 1)
        return meldung;
    // No cut between the two halves of a character outside the BMP.
    const qsizetype anfang = meldung[meldungsAnfang - 1].isHighSurrogate() ? meldungsAnfang - 1 : meldungsAnfang;
    const qsizetype ende = meldung[meldung.size() - meldungsEnde].isLowSurrogate() ? meldungsEnde - 1 : meldungsEnde;
    return meldung.left(anfang) + QChar(u'\u2026') + meldung.right(ende);
}

} // namespace

TFehlerMelder::TFehlerMelder(QWidget *fenster)
    : QObject(fenster)
    , fenster_(fenster)
{
}

void TFehlerMelder::Melde(const QString &meldung, TArt art)
{
    Melde(meldung, meldung, art);
}

void TFehlerMelder::Melde(const QString &meldung, const QString &mitKontext, TArt art)
{
    Protokolliere(MeldungsText(mitKontext));
    const QString text = MeldungsText(kontextZeigen_ ? mitKontext : meldung);
    const auto gleich = [&](const TMeldung &m) { return m.text == text; };
    if ((offen_ && gleich(offene_)) || std::any_of(wartend_.begin(), wartend_.end(), gleich))
        return;
    wartend_.push_back({text, art});
    if (!offen_)
        ZeigeNaechste();
}

void TFehlerMelder::SchliesseDatenbankMeldungen()
{
    std::erase_if(wartend_, [](const TMeldung &m) { return m.art == TArt::Datenbank; });
    if (offen_ && offene_.art == TArt::Datenbank)
        offen_->done(QMessageBox::Ok); // the next waiting box, if any, opens as when the operator closes it
}

QStringList TFehlerMelder::WartendeMeldungen() const
{
    QStringList texte;
    for (const TMeldung &m : wartend_)
        texte.append(m.text);
    return texte;
}

void TFehlerMelder::MeldeAktuelleAusnahme() noexcept
{
    try {
        throw;
    } catch (const TDatenbankFehler &fehler) {
        Melde(fehler.Meldung(), fehler.MitKontext(), TArt::Datenbank);
    } catch (const TFehlerMitKontext &fehler) {
        Melde(fehler.Meldung(), fehler.MitKontext());
    } catch (const std::exception &fehler) {
        Melde(QString::fromUtf8(fehler.what()));
    } catch (...) {
        Melde(QStringLiteral("Unbekannter Fehler"));
    }
}

void TFehlerMelder::ZeigeNaechste()
{
    if (wartend_.empty())
        return;
    offene_ = wartend_.front();
    wartend_.pop_front();

    auto *box = new QMessageBox(QMessageBox::Critical, AnwendungsTitel(), offene_.text, QMessageBox::Ok, fenster_);
    box->setObjectName(QStringLiteral("Fehlermeldung"));
    // What a file or the database said is shown as written, never read as HTML.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(true);
    connect(box, &QMessageBox::finished, this, [this] {
        offen_ = nullptr;
        offene_ = {};
        ZeigeNaechste();
    });
    offen_ = box;
    box->show();
}

QString MeldungsText(const QString &meldung)
{
    const QString text = Gekuerzt(meldung);
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        return text + QLatin1Char('.');
    return text;
}

QString AnwendungsTitel(const QString &programmDatei)
{
    const QString name = QFileInfo(programmDatei).completeBaseName();
    return name.left(1) + name.mid(1).toLower();
}

QString AnwendungsTitel()
{
    return AnwendungsTitel(QCoreApplication::applicationFilePath());
}
