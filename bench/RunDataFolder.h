#pragma once
// A data folder of the bench program's own for this run, made on first use and removed when the
// program ends, so that runs side by side (or a stale folder from an earlier run) never share
// files.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

class RunDataFolder {
public:
    static const std::filesystem::path& Path() {
        static RunDataFolder folder;
        return folder.path_;
    }

private:
    RunDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tamsel-bench-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) {
            std::perror("tamsel bench: no temporary data folder");
            std::exit(1);
        }
        path_ = name.data();
    }
    ~RunDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path path_;
};

}  // namespace bench
