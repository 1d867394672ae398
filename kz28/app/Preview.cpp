// The preview runs the construction in a buffer lent for the run and handed
// back as it was, so a preview never changes what OK will send.
#include "kz28/app/Preview.h"

#include <new>
#include <utility>

#include "kz28/app/ConfirmChecks.h"
#include "kz28/scene/AnswerScene.h"

namespace kz28 {

namespace {

// The construction writes into the data's own buffer and attribute cache;
// they are lent out for the run and handed back as FormShow left them (an
// empty buffer, a reset cache).
class ScratchBuffer {
 public:
  explicit ScratchBuffer(TJGdata& jg) : jg_(jg) {
    Swap();
    jg_.S_Init();
  }
  ~ScratchBuffer() {
    jg_.StopJwwGaibu();  // what ran short here must not mark the host's buffer
    Swap();
    jg_.S_Init();
  }
  ScratchBuffer(const ScratchBuffer&) = delete;
  ScratchBuffer& operator=(const ScratchBuffer&) = delete;

 private:
  void Swap() {
    std::swap(jg_.t_Mem, mem_);
    std::swap(jg_.t_MemN, memN_);
  }
  TJGdata& jg_;
  std::vector<Text> mem_;
  int32_t memN_ = 0;
};

// No progress label and no box while the user types: the message is kept.
class QuietSink : public DimSink {
 public:
  Text message;
  void ShowProgress(const Text&) override {}
  void ShowMessage(const Text& s) override { message = s; }
};

DialogPreview Draw(TForm1& form) {
  DialogPreview p;
  if (!form.JG) return p;
  if (const ConfirmCheck* c = FirstFailedCheck(form)) {
    p.message = c->message;
    p.focus = c->focus;
    return p;
  }
  TJGdata& host = *form.JG;
  {
    ScratchBuffer scratch(host);
    QuietSink sink;
    if (!ComposeObliqueDimension(host, form.ReadDimSettings(), sink)) {
      p.message = sink.message;
      p.refused = true;
      return p;
    }
    FileError err;
    p.answer = host.SaveTempBytes(err);
    // As the answer itself: running out of memory ends the run (exit 70).
    if (err.kind == FileErrorKind::OutOfMemory) throw std::bad_alloc();
  }
  // Read back as the host will read it: a character its code page cannot
  // hold shows as what it becomes ('?', or a look-alike on Windows).
  // The text styles and scales that the answer's numbered styles and sizes
  // refer to live in the host's file, and the reader sizes texts from them.
  TJGdata answer;
  answer.Mojisyu = host.Mojisyu;
  answer.LGrpScale = host.LGrpScale;
  FileError err;
  answer.OpenTempBytes(p.answer, err);
  if (err.kind == FileErrorKind::OutOfMemory) throw std::bad_alloc();
  p.scene = SceneOfAnswer(answer, host);
  return p;
}

}  // namespace

DialogPreview PreviewAnswer(TForm1& form) {
  DialogPreview p = Draw(form);
  p.caption = PreviewCaption(form, form.JG && p.message.empty());
  return p;
}

}  // namespace kz28
