#pragma once
// Sounds of the till, through a replaceable player. Playing never blocks the caller: the default player
// runs an external program (paplay, pw-play or aplay, the first found on PATH) and plays again when it
// ends while a loop is asked for. Without any of them nothing is played.
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

namespace bv::os {

class TocadorSom {
public:
  virtual ~TocadorSom() = default;
  // Plays the file once, or over and over until Para.
  virtual void Toca(const QString& Arquivo, bool Repetir) = 0;
  // Stops what is playing; nothing when nothing plays.
  virtual void Para() = 0;
};

// The player in use (the default one when none was set). Main thread only.
std::shared_ptr<TocadorSom> GetTocadorSom();
// Installs a player; null restores the default. Returns the one it replaces.
std::shared_ptr<TocadorSom> SetTocadorSom(std::shared_ptr<TocadorSom> tocador);

// Plays through an external program, started as Programa + Argumentos + the file. Looping plays the file
// again each time the program ends well; a program that fails ends the loop.
class TocadorProcesso final : public QObject, public TocadorSom {
  Q_OBJECT
public:
  TocadorProcesso(QString Programa, QStringList Argumentos, QObject* parent = nullptr);
  ~TocadorProcesso() override;
  // The first player program found on PATH; null when there is none.
  static std::unique_ptr<TocadorProcesso> DoSistema();

  void Toca(const QString& Arquivo, bool Repetir) override;
  void Para() override;
  // A player program is running now.
  bool Tocando() const;

private:
  void Inicia();
  void Terminou(QProcess* p, int codigo, bool normal);

  QString programa_;
  QStringList argumentos_;
  QString arquivo_;
  bool repetir_ = false;
  QProcess* atual_ = nullptr;
};

} // namespace bv::os
