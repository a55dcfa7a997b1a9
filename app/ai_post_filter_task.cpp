// Kept in its own file: only the tomography run links it in.
#include "tomodocument.h"
#include "topography.h"

bool AiPostFilterTask::operator()() const
{
    if (!document)
        return false;
    try {
        return document->runAiPostFilter(error);
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
}
