#include "app/KonsolenAusgabe.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cstdio>
#endif

#ifdef Q_OS_WIN

void GibAus(const QString &text)
{
    HANDLE aus = GetStdHandle(STD_OUTPUT_HANDLE);
    // Redirected to a file or a pipe, the handle is there; started from a console, it is not.
    if ((aus == nullptr || aus == INVALID_HANDLE_VALUE || GetFileType(aus) == FILE_TYPE_UNKNOWN)
        && AttachConsole(ATTACH_PARENT_PROCESS))
        aus = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                          nullptr);
    if (aus == nullptr || aus == INVALID_HANDLE_VALUE)
        return; // started from Explorer: there is nobody to read it
    QString zeilen = text;
    zeilen.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    DWORD geschrieben = 0;
    DWORD art = 0;
    // A console takes the text as it is, whatever its code page; a file gets the ANSI text Notepad reads.
    if (GetConsoleMode(aus, &art)) {
        WriteConsoleW(aus, reinterpret_cast<const wchar_t *>(zeilen.utf16()), DWORD(zeilen.size()), &geschrieben,
                      nullptr);
        return;
    }
    const QByteArray bytes = zeilen.toLocal8Bit();
    WriteFile(aus, bytes.constData(), DWORD(bytes.size()), &geschrieben, nullptr);
}

#else

void GibAus(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

#endif
