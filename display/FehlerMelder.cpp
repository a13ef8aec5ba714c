#include "display/FehlerMelder.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

TFehlerMelder::TFehlerMelder(QWidget *fenster)
    : QObject(fenster)
    , fenster_(fenster)
{
}

void TFehlerMelder::Melde(const QString &meldung)
{
    const QString text = MeldungsText(meldung);
    if ((offen_ && offenerText_ == text) || std::find(wartend_.begin(), wartend_.end(), text) != wartend_.end())
        return;
    wartend_.push_back(text);
    if (!offen_)
        ZeigeNaechste();
}

void TFehlerMelder::MeldeAktuelleAusnahme() noexcept
{
    try {
        throw;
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
    offenerText_ = wartend_.front();
    wartend_.pop_front();

    auto *box = new QMessageBox(QMessageBox::Critical, AnwendungsTitel(), offenerText_, QMessageBox::Ok, fenster_);
    box->setObjectName(QStringLiteral("Fehlermeldung"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(true);
    connect(box, &QMessageBox::finished, this, [this] {
        offen_ = nullptr;
        offenerText_.clear();
        ZeigeNaechste();
    });
    offen_ = box;
    box->show();
}

QString MeldungsText(const QString &meldung)
{
    if (!meldung.isEmpty() && meldung.back() > QLatin1Char('.'))
        return meldung + QLatin1Char('.');
    return meldung;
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
