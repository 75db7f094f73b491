#pragma once

// Registers the templates of the title road's screens: the built-in splash,
// rating, file-access, update and download screens, and those the Prefabs
// pack's entries name (terms, account, maintenance, title, settings, notices).
// Calling it again changes nothing.
void RegisterTitleTemplates();
