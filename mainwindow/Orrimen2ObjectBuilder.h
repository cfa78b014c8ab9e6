#pragma once
// Fills a new root object of the analysis product with the open event: event and creation data,
// one class and one course per class of the table, and one lap record per result line with its
// laps. The main window's Orrimen2Object is this builder over its own data; nothing is cached.
#include "DayTime.h"
#include "Orrimen2Api.h"

#include <QString>
#include <functional>
#include <memory>

class IMainForm;

using Orrimen2RootFactory = std::function<std::shared_ptr<orrimen::Root>()>;

// createRoot makes the empty root ("Orrimen2.clsOrrimen2"); createApplication is the main
// window's caption and now the creation time. Traps nothing: a product that cannot be made or
// that fails while being filled throws, for the calling command to report.
std::shared_ptr<orrimen::Root> BuildOrrimen2Object(const IMainForm& MainForm, const Orrimen2RootFactory& createRoot,
                                                   const QString& createApplication, DayTime now);
