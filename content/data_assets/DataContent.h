#pragma once

namespace content {

// Registers the catalog settings assets: "Chapters SO", "Audio Manager", "Locale Manager" and
// "Outfit Manager". The catalogs themselves are the JSON files under content/data/.
void RegisterDataCatalogs();

}  // namespace content
