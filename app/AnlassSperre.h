#pragma once

#include <QString>
#include <QtGlobal>

// One display per event folder on this PC. A second display started in the folder of one that runs
// would open its window over the first, paging on a timer of its own; it is refused instead.
//
// The lock is the operating system's, on a file outside the event folder, whose files are never
// written: in the user's runtime folder (XDG_RUNTIME_DIR on Linux, %TEMP% on Windows), named after the
// folder's canonical path, so that a link to the folder or another spelling of it finds the same lock.
// The system releases it as the process ends, however it ends, a crash included: no stale lock is
// ever left to clear. The file itself stays, empty, for the next display.
class TAnlassSperre final
{
    Q_DISABLE_COPY_MOVE(TAnlassSperre)

public:
    enum class TErgebnis {
        gehalten,   // this display holds the folder
        besetzt,    // another display holds it
        ungeprueft, // the lock could not be tried, such as in a runtime folder that cannot be written
    };

    // Tries to take the lock of the folder, without waiting.
    explicit TAnlassSperre(const QString &anlassOrdner);
    ~TAnlassSperre();

    TErgebnis Ergebnis() const { return ergebnis_; }
    // Where the lock is not held: that a display runs in the folder, or why it could not be tried.
    const QString &Meldung() const { return meldung_; }

    // The file whose lock stands for the folder.
    static QString SperrDatei(const QString &anlassOrdner);

private:
    TErgebnis ergebnis_ = TErgebnis::ungeprueft;
    QString meldung_;
    qintptr griff_ = -1; // the open file that carries the lock: a descriptor, or a Windows HANDLE
};
