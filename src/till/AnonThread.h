#pragma once
// A background task: a function run on a thread of its own, then, on the main thread, the finished
// procedure with its result or the error procedure with its exception. Every task is listed in
// ActiveThreads from its creation until its procedures have run; tasks are created on the main thread
// only, and the list is touched there alone.
#include "platform/rtl/Exceptions.h"

#include <QCoreApplication>
#include <QThread>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include <cxxabi.h>

// Something raised on a task's thread that is no exception: the message is its type's name.
class EAnonymousThreadException : public bv::Exception {
public:
  using bv::Exception::Exception;
};

class TAnonymousThreadBase {
public:
  virtual ~TAnonymousThreadBase() = default;
  // The tasks not yet ended, oldest first.
  static std::vector<TAnonymousThreadBase*>& ActiveThreads()
  {
    static std::vector<TAnonymousThreadBase*> lista;
    return lista;
  }
  // Waits for every task's thread and runs the pending procedures (program end, tests).
  static void AguardaTodas()
  {
    while (!ActiveThreads().empty()) {
      for (TAnonymousThreadBase* t : std::vector(ActiveThreads()))
        if (t->Thread()->isRunning()) t->Thread()->wait();
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }
  virtual QThread* Thread() = 0;

protected:
  void Sai()
  {
    auto& l = ActiveThreads();
    std::erase(l, this);
  }
};

template <class T>
class TAnonymousThread final : public TAnonymousThreadBase {
public:
  using Funcao = std::function<T()>;
  using Terminado = std::function<void(const T&)>;
  using Erro = std::function<void(const std::exception&)>;

  // ACreateSuspended: Start() runs it later. AFreeOnTerminate: the task frees itself once its procedures
  // have run; otherwise its creator deletes it.
  static TAnonymousThread* Create(Funcao AThreadFunc, Terminado AOnFinishedProc, Erro AOnErrorProc,
                                  bool ACreateSuspended = false, bool AFreeOnTerminate = true)
  {
    auto* t = new TAnonymousThread(std::move(AThreadFunc), std::move(AOnFinishedProc), std::move(AOnErrorProc));
    t->FFreeOnTerminate = AFreeOnTerminate;
    t->FStartSuspended = ACreateSuspended;
    if (!ACreateSuspended) t->Start();
    return t;
  }
  ~TAnonymousThread() override
  {
    QObject::disconnect(fim_);
    thread_->wait();
    Sai();
  }
  void Start() { thread_->start(); }
  QThread* Thread() override { return thread_.get(); }

private:
  TAnonymousThread(Funcao f, Terminado fim, Erro erro)
      : FThreadFunc(std::move(f)), FOnFinishedProc(std::move(fim)), FOnErrorProc(std::move(erro))
  {
    ActiveThreads().push_back(this);
    thread_.reset(QThread::create([this] {
      try {
        FResult = FThreadFunc();
      } catch (...) {
        falha_ = std::current_exception();
      }
    }));
    // Queued to the application object, so the procedures run on the main thread.
    fim_ = QObject::connect(thread_.get(), &QThread::finished, QCoreApplication::instance(), [this] { Termina(); },
                            Qt::QueuedConnection);
  }
  void Termina()
  {
    if (terminado_) return;
    terminado_ = true;
    thread_->wait();
    try {
      if (falha_) {
        if (FOnErrorProc) {
          try {
            std::rethrow_exception(falha_);
          } catch (const std::exception& e) {
            FOnErrorProc(e);
          } catch (...) {
            const std::type_info* tipo = abi::__cxa_current_exception_type();
            int st = 0;
            std::unique_ptr<char, void (*)(void*)> nome(
                tipo ? abi::__cxa_demangle(tipo->name(), nullptr, nullptr, &st) : nullptr, std::free);
            FOnErrorProc(EAnonymousThreadException(
                QString::fromUtf8(nome ? nome.get() : (tipo ? tipo->name() : "desconhecido"))));
          }
        }
      } else if (FOnFinishedProc) {
        FOnFinishedProc(FResult);
      }
    } catch (...) {
    }
    Sai();
    if (FFreeOnTerminate) delete this;
  }
  friend class TAnonymousThreadBase;

  Funcao FThreadFunc;
  Terminado FOnFinishedProc;
  Erro FOnErrorProc;
  T FResult{};
  bool FStartSuspended = false;
  bool FFreeOnTerminate = true;
  QMetaObject::Connection fim_;
  std::exception_ptr falha_;
  bool terminado_ = false;
  std::unique_ptr<QThread> thread_;
};
