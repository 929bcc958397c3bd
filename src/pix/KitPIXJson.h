#pragma once
// A small JSON tree for the PIX schemas: object members keep their insertion order, missing members read
// as empty values, and the compact text has no white space. Texts from a provider are read directly when
// plain, else with the persistence layer's reader (size and depth limits), to the same tree.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kit::pix {

class TKitJson {
public:
  enum class Tipo { Nulo, Logico, Inteiro, Real, Texto, Objeto, Lista };

  TKitJson() = default;
  static TKitJson Objeto();
  static TKitJson Lista();
  static TKitJson DeTexto(const QString& s);
  static TKitJson DeInteiro(int64_t v);
  static TKitJson DeLogico(bool v);

  // One JSON object; anything else raises EKitPixException with the reader's reason.
  static TKitJson LeObjeto(const QString& texto);

  Tipo tipo() const { return tipo_; }
  bool EhObjeto() const { return tipo_ == Tipo::Objeto; }
  bool EhLista() const { return tipo_ == Tipo::Lista; }

  // Object access. Membro gives nullptr for a missing member.
  const TKitJson* Membro(const QString& nome) const;
  // The object member of that name, added empty when the object has none.
  TKitJson& ObjetoMembro(const QString& nome);
  // Adds, or replaces the member of that name.
  void Poe(const QString& nome, TKitJson valor);
  int Count() const { return int(valores_.size()); }
  const QStringList& Nomes() const { return nomes_; }

  // Array access.
  void Adiciona(TKitJson valor) { valores_.push_back(std::move(valor)); }
  const TKitJson& Item(int i) const { return valores_[size_t(i)]; }

  // The value as text: a text as it is, a number as written, a Boolean as true/false; empty else.
  QString ComoTexto() const;
  // Numbers and numeric texts; 0 else. A number beyond the 64-bit range raises EKitPixException.
  int64_t ComoInteiro() const;
  bool ComoLogico() const;     // true, or a nonzero number, or the text "true"

  // Typed member reads with the empty value for a missing member.
  QString Texto(const QString& nome) const;
  int64_t Inteiro(const QString& nome) const;
  bool Logico(const QString& nome) const;

  QString Compacto() const;

private:
  void Escreve(QString& out) const;
  Tipo tipo_ = Tipo::Nulo;
  bool logico_ = false;
  int64_t inteiro_ = 0;
  QString texto_; // texts, and the literal of a real number
  QStringList nomes_;
  std::vector<TKitJson> valores_;
  friend struct ConverteJson;
};

} // namespace kit::pix
