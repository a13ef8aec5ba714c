#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// The program reads everything from its working directory. A test that needs files gets a fresh
// temporary directory as working directory for its lifetime; the previous one comes back afterwards.
class TArbeitsVerzeichnis final
{
public:
    TArbeitsVerzeichnis();
    ~TArbeitsVerzeichnis();
    TArbeitsVerzeichnis(const TArbeitsVerzeichnis &) = delete;
    TArbeitsVerzeichnis &operator=(const TArbeitsVerzeichnis &) = delete;

    QString Pfad(const QString &name = {}) const;
    void Schreibe(const QString &name, const QByteArray &inhalt) const;

private:
    QTemporaryDir verzeichnis_;
    QString vorher_;
};
