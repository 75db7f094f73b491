#pragma once

// The settings screen and the popups it opens (redeem code, data reset, advertising consent).
void RegisterSettingTemplates();
