#pragma once

#include <cstddef>
#include <cstdint>

#include <QString>

// What every fuzz target shares.

// The program reads the installation's files from its working directory by fixed names. This writes
// one input under its name into a temporary directory of the process's own and makes that the working
// directory for as long as the object lives. Outside it, libFuzzer's corpus and artifacts stay where
// it was started, and a target started in an installation's folder never touches that folder's files.
class TEingabeDatei final
{
public:
    TEingabeDatei(const char *name, const std::uint8_t *daten, std::size_t laenge);
    ~TEingabeDatei();
    TEingabeDatei(const TEingabeDatei &) = delete;
    TEingabeDatei &operator=(const TEingabeDatei &) = delete;

private:
    QString vorher_;
};

// A property of the code under test that must hold for every input. A violation aborts, which the
// fuzzer reports as a finding and the corpus replay as a failed test.
void Pruefe(bool bedingung, const char *was);
