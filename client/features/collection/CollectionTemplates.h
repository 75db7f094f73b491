#pragma once

// The templates of the archive's menu, character lists, viewer and illustrations.
void RegisterCollectionArchiveTemplates();
