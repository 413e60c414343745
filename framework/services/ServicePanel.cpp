/*
 * Holds the one function that shows panels and forwards requests to it.
 */
#include "framework/services/ServicePanel.h"

namespace {

ServicePanelShower& shower() {
    // Made at first use, so a shower can be set while other statics are still being constructed.
    static ServicePanelShower instance;
    return instance;
}

}  // namespace

void showServicePanel(const std::string& picture) {
    if (shower()) shower()(picture);
}

void setServicePanelShower(ServicePanelShower shower) {
    ::shower() = std::move(shower);
}
