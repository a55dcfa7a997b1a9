#include "output_file.h"

#include "whole_file.h"

#include <iostream>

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
