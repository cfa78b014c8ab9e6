#pragma once
// The card-reading library's top object: holds the one reading service that the card reader
// panel, the main window and the MTR manager share. Made through a replaceable factory.
#include "ReadingService.h"
#include <functional>
#include <memory>

class KestrunLibrary
{
public:
    explicit KestrunLibrary(std::shared_ptr<class ReadingService> service)
        : m_service(std::move(service))
    {
    }

    // The same service on every call.
    std::shared_ptr<class ReadingService> ReadingService() const { return m_service; }

private:
    std::shared_ptr<class ReadingService> m_service;
};

// Makes the top object; gives nothing when the library cannot be made.
using KestrunFactory = std::function<std::shared_ptr<KestrunLibrary>()>;
