#include "prompt_service.h"

#include "scripted_prompt_service.h"

namespace {

// Answers everything as a cancel; used until the program installs its service,
// so headless code can never block on a dialog.
ScriptedPromptService& nonInteractive()
{
    static ScriptedPromptService service;
    return service;
}

PromptService* installed = nullptr;

} // namespace

PromptService& prompts()
{
    return installed ? *installed : static_cast<PromptService&>(nonInteractive());
}

PromptService* setPromptService(PromptService* service)
{
    PromptService* previous = installed;
    installed = service;
    return previous;
}
