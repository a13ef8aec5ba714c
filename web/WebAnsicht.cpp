/*
 * Takes rankings and page changes on the publisher's thread, and combines the current content and
 * page state into a new stand for the server when they change. A ranking passes through a
 * one-place queue to the builder thread, whose result comes back as a queued call on the
 * publisher's thread. So inhalt_, seite_ and the counters need no lock; sperre_ guards the queue
 * place alone.
 */
#include "web/WebAnsicht.h"

#include <stdexcept>

#include "web/WebServer.h"

TWebAnsicht::TWebAnsicht(const TWebEinstellungen &einstellungen, std::function<void(const QString &)> melde)
    : melde_(std::move(melde))
    , server_(std::make_shared<TWebServer>(einstellungen))
    , inhalt_(TWebVerlauf::Leer())
{
    Veroeffentliche();
    bauer_ = std::jthread([this](std::stop_token halt) { Baue(std::move(halt)); });
}

TWebAnsicht::~TWebAnsicht() = default;

qint64 TWebAnsicht::NeueRangliste(TWebRangliste rangliste)
{
    std::optional<TAuftrag> auftrag(TAuftrag{std::move(rangliste), ++eingegangen_});
    {
        const std::lock_guard sperre(sperre_);
        // With 5 in the builder and 6 waiting, 7 takes the place of 6, and the served number goes
        // from 5 to 7.
        std::swap(wartend_, auftrag);
    }
    // The one that was still waiting goes here, and its texts with it, outside the builder's lock.
    auftrag.reset();
    wecker_.notify_one();
    // A read that worked ends the row of failures at once, though the old ranking stays served
    // until the new one is built.
    if (std::exchange(seite_.fehlerSeit, std::nullopt))
        Veroeffentliche();
    return eingegangen_;
}

void TWebAnsicht::LesenFehlgeschlagen(const QDateTime &zeit)
{
    if (seite_.fehlerSeit)
        return;
    seite_.fehlerSeit = zeit;
    Veroeffentliche();
}

void TWebAnsicht::Baue(std::stop_token halt)
{
    std::unique_lock sperre(sperre_);
    while (wecker_.wait(sperre, halt, [this] { return wartend_.has_value(); })) {
        // Emptying the place under the lock makes the next wait sleep until another ranking
        // arrives.
        const TAuftrag auftrag = std::move(*std::exchange(wartend_, std::nullopt));
        sperre.unlock();
        std::shared_ptr<const TWebInhalt> inhalt;
        QString fehler;
        try {
            inhalt = verlauf_.Baue(auftrag.rangliste, halt);
        } catch (const std::exception &ausnahme) {
            fehler = QString::fromUtf8(ausnahme.what());
        }
        if (halt.stop_requested())
            return;
        // With empfaenger_ as context, Qt drops calls still queued when it is destroyed, so none
        // runs on a publisher that is gone.
        QMetaObject::invokeMethod(
            &empfaenger_,
            [this, inhalt = std::move(inhalt), fehler, zeit = auftrag.rangliste.zeit, nr = auftrag.nr] {
                if (fehler.isEmpty())
                    Uebernimm(inhalt, zeit, nr);
                else
                    melde_(QStringLiteral("Die Webansicht kann die Rangliste nicht aufbereiten: %1").arg(fehler));
            },
            Qt::QueuedConnection);
        sperre.lock();
    }
}

// inhalt is nullptr where the content is the same as the version served: only the time moves on.
void TWebAnsicht::Uebernimm(std::shared_ptr<const TWebInhalt> inhalt, const QDateTime &zeit, qint64 nr)
{
    if (inhalt)
        inhalt_ = std::move(inhalt);
    seite_.zeit = zeit;
    veroeffentlicht_ = nr;
    Veroeffentliche();
}

void TWebAnsicht::NeueSeite(std::vector<int> raenge)
{
    seite_.raenge = std::move(raenge);
    Veroeffentliche();
}

void TWebAnsicht::SetzeRollenBis(int rang)
{
    if (seite_.rollenBis == rang)
        return;
    seite_.rollenBis = rang;
    Veroeffentliche();
}

void TWebAnsicht::Veroeffentliche()
{
    server_->Veroeffentliche(BaueStand(inhalt_, seite_));
}
