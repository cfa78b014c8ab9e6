// Stands in for the upload tool in the export tests: writes each argument on its own line to the
// file named by TARVEL_RECORDER_OUT, through a temporary file so the result appears whole.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const char* out = std::getenv("TARVEL_RECORDER_OUT");
    if (!out)
        return 2;
    const std::string temporary = std::string(out) + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return 3;
    for (int i = 1; i < argc; ++i)
        std::fprintf(file, "%s\n", argv[i]);
    if (std::fclose(file) != 0)
        return 4;
    return std::rename(temporary.c_str(), out) == 0 ? 0 : 5;
}
