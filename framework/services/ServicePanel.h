#pragma once

#include <functional>
#include <string>

/// Where a phone would open a page of its own, the services show a picture over the running scene
/// instead. The layers show it: the services only ask, so that they stay below the layers.
using ServicePanelShower = std::function<void(const std::string& picture)>;

/// Shows the picture through the shower that was set; nothing when none was.
void showServicePanel(const std::string& picture);
/// Set once, as the program is loaded, by what shows the panels.
void setServicePanelShower(ServicePanelShower shower);
