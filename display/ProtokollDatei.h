#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

// A log file that stays small: once a line would take it past its bound, it becomes the older file
// (the one before is dropped) and a new one begins. So the log of the last nights is kept, and a
// display left running for a season never fills the disk. A later start of the program goes on
// where the last one stopped.
//
// Used from one thread at a time. A file that cannot be written (no folder, a full disk) loses the
// line, and the next line tries again.
class TProtokollDatei final
{
public:
    explicit TProtokollDatei(QString pfad, qint64 grenze = 1024 * 1024);
    TProtokollDatei(const TProtokollDatei &) = delete;
    TProtokollDatei &operator=(const TProtokollDatei &) = delete;

    void Schreibe(QByteArrayView zeile);

    // Where the file before this one is kept: "Rangliste.log" keeps "Rangliste.alt.log".
    static QString AeltereDatei(const QString &pfad);

private:
    bool Oeffne(QIODevice::OpenModeFlag art);

    const QString pfad_;
    const qint64 grenze_;
    QFile datei_;
};
