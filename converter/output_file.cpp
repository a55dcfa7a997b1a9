/*
 * Reports failed conversion steps in one way, saves whole output files through saveWholeFile, and
 * finds out whether an output path leads to one of the inputs.
 */
#include "output_file.h"

#include "whole_file.h"

#include <QString>

#include <filesystem>
#include <iostream>
#include <system_error>

int conversionFailure(std::string* why, const std::string& reason)
{
    std::cerr << reason << '\n';
    if (why)
        *why = reason;
    return 1;
}

bool saveOutputFile(const std::string& path, const QByteArray& bytes, std::string* why)
{
    std::string reason;
    if (saveWholeFile(path, bytes, &reason))
        return true;
    conversionFailure(why, reason);
    return false;
}

std::string inputAtOutput(const std::string& output, const std::vector<std::string>& inputs)
{
    // Through UTF-16, so that the UTF-8 names are taken right on every system.
    const auto fsPath = [](const std::string& p) {
        return std::filesystem::path(QString::fromStdString(p).toStdU16String());
    };
    std::error_code error;
    const std::filesystem::path out = fsPath(output);
    if (output.empty() || !std::filesystem::exists(out, error))
        return std::string();
    // The error-code overload of equivalent returns false instead of throwing, so an input that
    // does not exist counts as no match and the search goes on.
    for (const std::string& input : inputs)
        if (!input.empty() && std::filesystem::equivalent(out, fsPath(input), error))
            return input;
    return std::string();
}
