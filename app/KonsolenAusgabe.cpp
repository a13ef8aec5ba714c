#include "app/KonsolenAusgabe.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cstdio>
#endif

#ifdef Q_OS_WIN

void GibAus(const QString &text)
{
    // A window program has no console of its own: the one of the console it was started from, where
    // there is one, for its window and for its code page.
    AttachConsole(ATTACH_PARENT_PROCESS);
    HANDLE aus = GetStdHandle(STD_OUTPUT_HANDLE);
    // Redirected to a file or a pipe, the handle is there; typed in a console, it is not.
    if (aus == nullptr || aus == INVALID_HANDLE_VALUE || GetFileType(aus) == FILE_TYPE_UNKNOWN)
        aus = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                          nullptr);
    if (aus == nullptr || aus == INVALID_HANDLE_VALUE)
        return; // started from Explorer: there is nobody to read it
    QString zeilen = text;
    zeilen.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const auto *breit = reinterpret_cast<const wchar_t *>(zeilen.utf16());
    DWORD geschrieben = 0;
    DWORD art = 0;
    // A console takes the text as it is, whatever its code page.
    if (GetConsoleMode(aus, &art)) {
        WriteConsoleW(aus, breit, DWORD(zeilen.size()), &geschrieben, nullptr);
        return;
    }
    // A pipe or a file gets bytes: in the console's code page, as console programs write them (so
    // that "| more" shows the umlauts), or in the ANSI code page where there is no console.
    UINT seite = GetConsoleOutputCP();
    if (seite == 0)
        seite = CP_ACP;
    const int laenge = WideCharToMultiByte(seite, 0, breit, int(zeilen.size()), nullptr, 0, nullptr, nullptr);
    QByteArray bytes(laenge, Qt::Uninitialized);
    WideCharToMultiByte(seite, 0, breit, int(zeilen.size()), bytes.data(), laenge, nullptr, nullptr);
    WriteFile(aus, bytes.constData(), DWORD(bytes.size()), &geschrieben, nullptr);
}

#else

void GibAus(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

#endif
