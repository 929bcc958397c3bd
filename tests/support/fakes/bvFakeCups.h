#pragma once
// A CUPS scheduler of the test's own on a local socket (CUPS_SERVER points at it while it lives), with
// one raw queue whose backend writes each job to a file of the test's folder.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace bvtest::fakes {

class FakeCups final {
public:
  // Starts cupsd and creates the queue `fila` (the default queue). Raises when cupsd cannot start.
  explicit FakeCups(const QString& fila);
  ~FakeCups();
  FakeCups(const FakeCups&) = delete;
  FakeCups& operator=(const FakeCups&) = delete;

  // Another raw queue `fila`, whose jobs are kept apart from the default queue's (Trabalhos(n, fila)).
  void AdicionaFila(const QString& fila);
  // While on, the queue refuses new jobs (cupsreject), as a printer taken out of service does.
  void Recusa(bool recusa);
  // The scheduler's error log, for a failing test's message.
  QByteArray Log() const;
  // The bytes of job `id` once the backend wrote them; empty after 20 s.
  QByteArray Trabalho(int id) const;
  // Every job's bytes, oldest first, once at least `n` arrived (20 s at most).
  QList<QByteArray> Trabalhos(int n, const QString& fila = {}) const;
  // The copies each of those jobs asked for, in the same order.
  QList<int> Copias(int n, const QString& fila = {}) const;
  // The options ("name=value" separated by blanks) each of those jobs carried, in the same order.
  QList<QByteArray> Opcoes(int n, const QString& fila = {}) const;
  // The title each of those jobs was given, in the same order.
  QList<QByteArray> Titulos(int n, const QString& fila = {}) const;

private:
  // The file of each of those jobs with that suffix, trimmed; empty when missing.
  QList<QByteArray> PorTrabalho(int n, const QString& fila, const QString& sufixo) const;
  void Grava(const QString& nome, const QByteArray& dados);
  void Roda(const QString& programa, const QStringList& args);
  QTemporaryDir tmp_;
  QString pasta_;
  QString fila_;
  QProcess cupsd_;
};

} // namespace bvtest::fakes
