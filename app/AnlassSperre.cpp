#include "app/AnlassSperre.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

using TErgebnis = TAnlassSperre::TErgebnis;

// One try at the lock: held with the open file, held by another, or the system's reason why not.
struct TVersuch
{
    TErgebnis ergebnis = TErgebnis::ungeprueft;
    qintptr griff = -1;
    QString grund;
};

#ifdef Q_OS_WIN

// Every user has a temporary folder of their own; Qt's runtime location on Windows is the profile.
QString SperrOrdner()
{
    return QDir::tempPath();
}

// NTFS finds a folder in any letter case: D:\Schiessen and d:\schiessen are one event.
QString OrdnerSchluessel(const QString &pfad)
{
    return pfad.toCaseFolded();
}

TVersuch Sperre(const QString &datei)
{
    // Opened for others too, so that a second display gets as far as the lock and learns it is taken.
    const HANDLE griff = CreateFileW(
        reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(datei).utf16()), GENERIC_READ | GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (griff == INVALID_HANDLE_VALUE)
        return {TErgebnis::ungeprueft, -1, qt_error_string(int(GetLastError()))};
    OVERLAPPED erstesByte{};
    if (LockFileEx(griff, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &erstesByte))
        return {TErgebnis::gehalten, reinterpret_cast<qintptr>(griff), {}};
    const DWORD fehler = GetLastError();
    CloseHandle(griff);
    if (fehler == ERROR_LOCK_VIOLATION)
        return {TErgebnis::besetzt, -1, {}};
    return {TErgebnis::ungeprueft, -1, qt_error_string(int(fehler))};
}

void GibFrei(qintptr griff)
{
    CloseHandle(reinterpret_cast<HANDLE>(griff));
}

#else

// The user's runtime folder, the user's alone and emptied at logout; where the session has none, Qt
// makes one of the user's own in the temporary folder.
QString SperrOrdner()
{
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return ordner.isEmpty() ? QDir::tempPath() : ordner;
}

QString OrdnerSchluessel(const QString &pfad)
{
    return pfad;
}

TVersuch Sperre(const QString &datei)
{
    // Not inherited by a program the display might start, which would hold the lock past its end.
    const int griff = ::open(QFile::encodeName(datei).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (griff < 0)
        return {TErgebnis::ungeprueft, -1, qt_error_string(errno)};
    if (flock(griff, LOCK_EX | LOCK_NB) == 0)
        return {TErgebnis::gehalten, griff, {}};
    const int fehler = errno;
    ::close(griff);
    if (fehler == EWOULDBLOCK)
        return {TErgebnis::besetzt, -1, {}};
    return {TErgebnis::ungeprueft, -1, qt_error_string(fehler)};
}

void GibFrei(qintptr griff)
{
    ::close(int(griff));
}

#endif

// The one name of a folder, however it is reached: links resolved, "." and ".." gone.
QString KanonischerPfad(const QString &ordner)
{
    const QString pfad = QFileInfo(ordner).canonicalFilePath();
    return OrdnerSchluessel(pfad.isEmpty() ? QDir::cleanPath(QDir(ordner).absolutePath()) : pfad);
}

} // namespace

QString TAnlassSperre::SperrDatei(const QString &anlassOrdner)
{
    const QByteArray name =
        QCryptographicHash::hash(KanonischerPfad(anlassOrdner).toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QDir(SperrOrdner()).filePath(QStringLiteral("rangliste-%1.lock").arg(QString::fromLatin1(name)));
}

TAnlassSperre::TAnlassSperre(const QString &anlassOrdner)
{
    const QString datei = SperrDatei(anlassOrdner);
    const TVersuch versuch = Sperre(datei);
    ergebnis_ = versuch.ergebnis;
    griff_ = versuch.griff;
    const QString ordner = QDir::toNativeSeparators(anlassOrdner);
    if (ergebnis_ == TErgebnis::besetzt)
        meldung_ = QStringLiteral(
                       "Im Ordner \"%1\" läuft schon eine Anzeige der Rangliste; eine zweite startet dort nicht")
                       .arg(ordner);
    else if (ergebnis_ == TErgebnis::ungeprueft)
        meldung_ = QStringLiteral("Ob im Ordner \"%1\" schon eine Anzeige läuft, lässt sich nicht prüfen: %2 (%3)")
                       .arg(ordner, versuch.grund, QDir::toNativeSeparators(datei));
}

TAnlassSperre::~TAnlassSperre()
{
    if (griff_ != -1)
        GibFrei(griff_);
}
