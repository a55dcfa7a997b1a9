/*
 * Gives a test a temporary folder to write files in and read them back byte for byte; the folder
 * goes when the object does.
 */
#pragma once
// Small helpers of the converter tests.

#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>

class ConverterFiles {
public:
    std::string path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    std::string write(const std::string& name, const std::string& content) const
    {
        const std::string p = path(name);
        // The unnamed stream closes with this statement, so the content is written out before the
        // path is returned.
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }
    static std::string read(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool exists(const std::string& p) { return std::ifstream(p).good(); }

    QTemporaryDir dir;
};
