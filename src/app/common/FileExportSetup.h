#pragma once
// Where the files the player asks for (the practice record as a spreadsheet) go: the data folder
// natively, a download in the browser.
namespace td {
class Engine;
void InstallFileExport(Engine& engine);
}  // namespace td
