#include "shell/EraList.h"

#include <algorithm>

#include "datafiles/Codepage.h"

namespace temporama {

void LoadEraList(Atlas& atlas) {
  RecordFile& file = atlas.files.StartPointsFile;
  file.SetPath(atlas.state.files.DataDir + "history8.dat");
  Control& titles = atlas.Ctl("StartsTitle");
  Control& dates = atlas.Ctl("Startsdate");
  titles.items.clear();
  dates.items.clear();
  if (!file.Open()) {
    atlas.ui.MessageBox("File not found: " + file.Path() + ". The era list is empty.");
    return;
  }
  const std::int64_t n = std::min<std::int64_t>(file.Count(), 22);
  for (std::int64_t i = 1; i <= n; ++i) {
    EraRecord era;
    file.ReadRecord(i, era);
    titles.items.push_back(Cp1252ToUtf8(era.EraTitle));
    dates.items.push_back(Cp1252ToUtf8(era.EraDate));
    atlas.state.form1.EraStart[static_cast<std::size_t>(i)] = era.EraValue;
  }
  file.Close();
}

}  // namespace temporama
