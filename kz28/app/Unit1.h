// The dialog's run cycle on control values, independent of any window toolkit.
// Front ends (the Win32 dialog, the console) hold a view and drive TForm1.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kz28/app/FormControls.h"
#include "kz28/common/MyFunc.h"
#include "kz28/dimension/Dimension.h"
#include "kz28/exchange/JwwGaibu.h"

namespace kz28 {

extern Text ExeDir;  // the executable's folder with a trailing separator

// The exchange file the host writes before the tool runs and reads after it,
// in the executable's folder.
Text ExchangeFilePath();

// What TForm1 needs from a window toolkit.
class TFormView {
 public:
  virtual ~TFormView() = default;
  virtual Text ExecutableFolder() = 0;              // with trailing separator
  virtual void ShowMessage(const Text& msg) = 0;    // modal, one OK button
  virtual void FocusControl(const char* name) = 0;  // form name, e.g. "Edit7"
  virtual void LabelChanged() = 0;                  // repaint LabelM at once
  virtual void MoveWindow(int32_t left, int32_t top) = 0;
  virtual void GetWindowPos(int32_t& left, int32_t& top) = 0;
  virtual void CloseForm() = 0;  // FormClose follows
};

class TForm1 : public FormControls, private DimSink {
 public:
  explicit TForm1(TFormView& view);
  ~TForm1() override;

  Text DatFile;
  bool OKflag = false;
  int32_t Fmx = 50;
  int32_t Fmy = 50;
  std::unique_ptr<TJGdata> JG;
  bool DimRefused = false;  // the last construction refused a zero length

  // FormShow found the host's request: the exchange file was read and holds
  // an indicated point, and no NUL cut it before all four were read.
  // Without one a front end says so and ends.
  bool HostRequest = false;
  // Why a file of the run could not be read or written (kind None: it was);
  // TempReadError also tells where a NUL cut the host's file.
  FileError TempReadError;   // FormShow, the host's request
  FileError TempWriteError;  // FormClose, the answer
  FileError DatWriteError;   // FormClose, the settings
  // OpenDatFile: why a settings file that is there could not be read, and
  // the first of the lines it reads back that is missing or not as the tool
  // writes it (0: none). Told to the user; the loading itself is unchanged.
  FileError DatReadError;
  int32_t DatBadLine = 0;

  void FormShow();
  void Button1Click();
  void Button2Click();
  void FormClose();
  void OpenDatFile();
  void SaveDatFile();
  void WriteDatFile();
  void RunGaibuProc();
  DimSettings ReadDimSettings() const;

 private:
  void ShowProgress(const Text& s) override;
  void ShowMessage(const Text& s) override;
  TFormView& view_;
};

}  // namespace kz28
