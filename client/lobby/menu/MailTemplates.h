#pragma once

// The mailbox and its row, at their template paths.
void RegisterMailTemplates();
