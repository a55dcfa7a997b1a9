/*
 * Accepts a null logger, so callers can report errors without checking first.
 */
#include "document_messages.h"

#include "logger.h"

#include <iostream>

void reportDocumentError(Logger* logger, const std::string& message)
{
    if (logger)
        logger->log(message, 1);
    else
        std::cerr << message << '\n';
}
