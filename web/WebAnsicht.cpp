#include "web/WebAnsicht.h"

#include <stdexcept>

#include "web/WebServer.h"

TWebAnsicht::TWebAnsicht(const TWebEinstellungen &einstellungen, std::function<void(const QString &)> melde)
    : melde_(std::move(melde))
    , server_(std::make_shared<TWebServer>(einstellungen))
    , rangliste_(BaueRanglistenDaten({}, 0))
{
    bauer_ = std::jthread([this](std::stop_token halt) { Baue(std::move(halt)); });
}

TWebAnsicht::~TWebAnsicht() = default;

qint64 TWebAnsicht::NeueRangliste(TWebRangliste rangliste)
{
    std::optional<TAuftrag> auftrag(TAuftrag{std::move(rangliste), ++eingegangen_});
    {
        const std::lock_guard sperre(sperre_);
        std::swap(wartend_, auftrag);
    }
    // The one that was still waiting goes here, and its texts with it, outside the builder's lock.
    auftrag.reset();
    wecker_.notify_one();
    return eingegangen_;
}

void TWebAnsicht::Baue(std::stop_token halt)
{
    std::unique_lock sperre(sperre_);
    while (wecker_.wait(sperre, halt, [this] { return wartend_.has_value(); })) {
        const TAuftrag auftrag = std::move(*std::exchange(wartend_, std::nullopt));
        sperre.unlock();
        std::shared_ptr<const TWebRanglistenDaten> daten;
        QString fehler;
        try {
            daten = BaueRanglistenDaten(auftrag.rangliste, version_ + 1, halt);
            if (daten)
                ++version_;
        } catch (const std::exception &ausnahme) {
            fehler = QString::fromUtf8(ausnahme.what());
        }
        if (halt.stop_requested())
            return;
        QMetaObject::invokeMethod(
            &empfaenger_,
            [this, daten = std::move(daten), fehler, nr = auftrag.nr] {
                if (daten)
                    Uebernimm(daten, nr);
                else
                    melde_(QStringLiteral("Die Webansicht kann die Rangliste nicht aufbereiten: %1").arg(fehler));
            },
            Qt::QueuedConnection);
        sperre.lock();
    }
}

void TWebAnsicht::Uebernimm(std::shared_ptr<const TWebRanglistenDaten> rangliste, qint64 nr)
{
    rangliste_ = std::move(rangliste);
    veroeffentlicht_ = nr;
    Veroeffentliche();
}

void TWebAnsicht::NeueSeite(std::vector<int> raenge)
{
    seite_ = std::move(raenge);
    Veroeffentliche();
}

void TWebAnsicht::SetzeRollenBis(int rang)
{
    if (rollenBis_ == rang)
        return;
    rollenBis_ = rang;
    Veroeffentliche();
}

void TWebAnsicht::Veroeffentliche()
{
    server_->Veroeffentliche(BaueStand(rangliste_, seite_, ++seitenNr_, rollenBis_));
}
