#include "survey_records.h"

#include "logger.h"

#include <iostream>
#include <string>

namespace {

std::string outOfRangeText(const char* what, std::uint32_t i, std::size_t size)
{
    return std::string("[TravelTime] ") + what + " out of range idx=" + std::to_string(i) +
           " size=" + std::to_string(size);
}

} // namespace

double TravelTime::getMisurato(std::uint32_t i) const
{
    if (i < ttMisurati.size())
        return ttMisurati[i];
    const std::string text = outOfRangeText("getMisurato", i, ttMisurati.size());
    std::cerr << text << std::endl;
    appendCrashDebugLog(text);
    return pickstate::Rejected;
}

double TravelTime::getCalcolato(std::uint32_t i) const
{
    if (i < ttCalcolati.size())
        return ttCalcolati[i];
    std::cerr << outOfRangeText("getCalcolato", i, ttCalcolati.size()) << std::endl;
    return pickstate::Rejected;
}

void TomographyModelBackup::clear()
{
    righe = col = nV = 0;
    aLato = 0.0;
    has_ai_filtered = false;
    std::vector<double>().swap(slowness);
    std::vector<double>().swap(coef_attenuation);
    std::vector<bool>().swap(to_be_draw);
    std::vector<double>().swap(ai_filtered_values);
    std::vector<double>().swap(ai_diff_values);
    std::vector<speedLayer>().swap(speedLayers);
}
