// Feeds every file of the corpus folders given on the command line to the fuzz target once, in
// name order, without fuzzing: the ordinary build's regression run over the corpus. Builds with
// any compiler, needs no libFuzzer.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t laenge);

namespace {

std::vector<std::filesystem::path> Eingaben(const std::filesystem::path &ort)
{
    std::vector<std::filesystem::path> dateien;
    if (std::filesystem::is_directory(ort)) {
        for (const auto &eintrag : std::filesystem::directory_iterator(ort))
            if (eintrag.is_regular_file())
                dateien.push_back(eintrag.path());
        std::sort(dateien.begin(), dateien.end());
    } else if (std::filesystem::is_regular_file(ort)) {
        dateien.push_back(ort);
    }
    return dateien;
}

} // namespace

int main(int argc, char **argv)
{
    // The arguments name corpora, not options. Absolute, because a target enters a directory of its own.
    std::vector<std::filesystem::path> orte;
    for (int i = 1; i < argc; ++i)
        orte.push_back(std::filesystem::absolute(argv[i]));

    std::size_t anzahl = 0;
    for (const auto &ort : orte) {
        for (const auto &datei : Eingaben(ort)) {
            std::ifstream strom(datei, std::ios::binary);
            const std::vector<char> inhalt{std::istreambuf_iterator<char>(strom), std::istreambuf_iterator<char>()};
            std::fprintf(stderr, "%s\n", datei.string().c_str());
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(inhalt.data()), inhalt.size());
            ++anzahl;
        }
    }
    std::printf("%zu inputs replayed\n", anzahl);
    // A corpus that went missing must not pass as a corpus that passed.
    return anzahl > 0 ? 0 : 1;
}
