#include "basTarvel2.h"

#include "ApplicationTitle.h"
#include "NumberText.h"
#include "frmMain.h"

#include <exception>

namespace basTarvel2 {

namespace {

constexpr double kRefusedVersion = 2.15;
const QString kProductMissing = QStringLiteral("このプログラムを起動するためにはオリメンVer.2.16以降が必要です");

} // namespace

bool IsAnalysisProductUsable(const MainServices& services)
{
    if (!services.CreateAnalysisRoot)
        return false;
    try {
        const std::shared_ptr<orrimen::Root> probe = services.CreateAnalysisRoot();
        if (!probe)
            return false;
        // Numeric on the leading number: "2.2" passes, "2.100" (2.1) does not.
        return LeadingNumberValue(probe->Version(false)) > kRefusedVersion;
    } catch (const std::exception&) {
        return false;
    }
}

frmMain* Main(MainServices services)
{
    if (!IsAnalysisProductUsable(services)) {
        services.UserPrompts->Message(kProductMissing, ApplicationTitle(), Prompts::Icon::Critical);
        return nullptr;
    }
    auto* window = new frmMain(std::move(services));
    // Closing the main window ends the program, whatever other windows are open.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

} // namespace basTarvel2
