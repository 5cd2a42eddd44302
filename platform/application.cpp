#include "platform/application.h"
#include "platform/framewindow.h"
#include "platform/layerhooks.h"
#include "platform/raster.h"
#include "platform/windowimpl.h"

#include <QApplication>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include <clocale>
#include <cstdlib>
#include <vector>

// The Qt application lives as long as the process (deleting it at exit races
// with Qt's own global data); the font configuration it loaded stays behind.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace {
// Every modal window blocks the others as it is shown, before its loop runs:
// the capture ends there.
class ModalWatch : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::WindowBlocked) CancelModesFor(o);
    return false;
  }
};

// The program speaks German whatever the user's locale: Qt's own texts (standard
// buttons, dialogs) come from its German translations.
void LoadGermanQtTexts(QCoreApplication* app) {
  auto* texts = new QTranslator(app);
  if (texts->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app->installTranslator(texts);
  else
    delete texts;
}
}  // namespace

bool EnsureGuiApp() {
  QCoreApplication* core = QCoreApplication::instance();
  if (core) return qobject_cast<QApplication*>(core) != nullptr;
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
  static int argc = 1;
  static char arg0[] = "Ardenta";
  static char* argv[] = {arg0, nullptr};
  auto* app = new QApplication(argc, argv);
  app->setQuitOnLastWindowClosed(false);
  // Qt has switched the process to the user's locale; numbers are read and
  // written in the "C" locale for the whole run.
  std::setlocale(LC_NUMERIC, "C");
  LoadGermanQtTexts(app);
  app->installEventFilter(new ModalWatch(app));
  return true;
}

namespace {
TApplication* current = nullptr;
QEventLoop* runningLoop = nullptr;  // the run's loop while it runs

bool IsMessage(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::Wheel:
    case QEvent::Resize: case QEvent::Close: case QEvent::FocusIn: case QEvent::Show:
      return true;
    default:
      return t == MessageEventType();
  }
}

// Runs the idle processing while the queue is empty: at once after a message,
// then every 10 ms for as long as it asks for more.
class IdleDriver : public QObject {
 public:
  explicit IdleDriver(TApplication* app) : app_(app) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    qApp->installEventFilter(this);
    timer_.start(0);
  }
  ~IdleDriver() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (IsMessage(e->type())) {
      count_ = 0;
      if (!timer_.isActive() || timer_.interval() != 0) timer_.start(0);
    }
    return false;
  }

 private:
  void Tick() {
    if (app_->IdleAction(count_++)) timer_.start(10);
  }
  TApplication* app_;
  QTimer timer_;
  long count_ = 0;
};

// Saves a picture of the screen around the main window (ARD_SCREENSHOT=file).
void SaveScreenshot(TWindow* main, const char* path) {
  QWidget* w = WidgetOf(main);
  QPixmap shot;
  if (QScreen* screen = QGuiApplication::primaryScreen(); screen && w) {
    QRect frame = w->frameGeometry();
    shot = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  }
  if ((shot.isNull() || shot.toImage().allGray()) && w) shot = w->grab();
  shot.save(QString::fromLocal8Bit(path), "PNG");
}
}  // namespace

struct TApplication::Impl {
  std::string name;
  TFrameWindow* mainWindow = nullptr;
  std::vector<QEventLoop*> loops;  // the run's loop, then nested modal loops
  QEventLoop* runLoop = nullptr;
  std::vector<int> modalResults;
};

TApplication::TApplication(const char* name) : impl_(std::make_unique<Impl>()) {
  if (name) impl_->name = name;
  current = this;
  EnsureGuiApp();
}

TApplication::~TApplication() {
  delete impl_->mainWindow;
  impl_->mainWindow = nullptr;
  if (current == this) current = nullptr;
}

TApplication* TApplication::Current() { return current; }
const char* TApplication::GetName() const { return impl_->name.c_str(); }
void TApplication::SetName(const char* name) { impl_->name = name ? name : ""; }
TFrameWindow* TApplication::GetMainWindow() const { return impl_->mainWindow; }
void TApplication::SetMainWindow(TFrameWindow* window) { impl_->mainWindow = window; }

void TApplication::InitMainWindow() { SetMainWindow(new TFrameWindow(nullptr, GetName())); }

bool TApplication::IdleAction(long idleCount) {
  TWindow* main = impl_->mainWindow;
  return main && main->GetHandle() && main->IdleAction(idleCount);
}

int TApplication::Run() {
  if (!EnsureGuiApp()) return -1;
  InitMainWindow();
  TFrameWindow* main = impl_->mainWindow;
  int code = -1;
  if (main && main->Create()) {
    main->Show(SW_SHOW);
    QEventLoop loop;
    impl_->runLoop = &loop;
    runningLoop = &loop;
    impl_->loops.push_back(&loop);
    IdleDriver idle(this);
    if (const char* shot = std::getenv("ARD_SCREENSHOT"); shot && *shot) {
      const char* delay = std::getenv("ARD_SCREENSHOT_DELAY");
      QTimer::singleShot(delay ? std::atoi(delay) : 800, &loop, [main, shot, &loop] {
        SaveScreenshot(main, shot);
        loop.exit(0);
      });
    }
    code = main->GetHandle() ? loop.exec() : 0;
    impl_->loops.pop_back();
    impl_->runLoop = nullptr;
    runningLoop = nullptr;
  }
  delete impl_->mainWindow;
  impl_->mainWindow = nullptr;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return code;
}

void TApplication::PostQuitMessage(int code) {
  if (!impl_->loops.empty()) impl_->loops.back()->exit(code);
}

void TApplication::PumpWaitingMessages() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int TApplication::BeginModal(TWindow* window) {
  if (window && window->Create()) window->Show(SW_SHOW);
  QEventLoop loop;
  impl_->loops.push_back(&loop);
  int result = loop.exec();
  impl_->loops.pop_back();
  if (window && window->GetHandle()) window->Show(SW_HIDE);
  return result;
}

void TApplication::EndModal(int result) {
  if (impl_->loops.size() > (impl_->runLoop ? 1u : 0u)) impl_->loops.back()->exit(result);
}

int TApplication::ModalDepth() const { return int(impl_->loops.size()) - (impl_->runLoop ? 1 : 0); }

void AppWindowDestroyed(TWindow* window) {
  if (!current || !current->GetMainWindow() || window != current->GetMainWindow()) return;
  if (runningLoop) runningLoop->exit(0);
}
