#pragma once
// The customer credit look-up's rules, without widgets: the customers, the one found by the beginning of
// its name or document, and its limit and available credit as the window writes them.
#include "persistence/bvEntidade.h"
#include "platform/db/Query.h"
#include "platform/ui/bvPresenter.h"
#include "till/bvEstacao.h"

#include <QString>

#include <vector>

class TConsultaClienteLimiteRegras final : public bv::ui::PedidoJanela {
public:
  explicit TConsultaClienteLimiteRegras(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao());
  QString Janela() const override { return QStringLiteral("TFConsultaCliente"); }

  struct TCliente final : bv::TbvEntidade {
    BV_ENTIDADE
    int Codigoficha = 0;
    int Codcliente = 0;
    QString Razaosocialnome;
    QString Cnpjcpf;
    QString Telefone;
    bool Establoqueado = false;
    QString Observacao;
    double Limite = 0;
  };
  std::vector<TCliente> Clientes; // by name
  int Atual = -1;                 // the current customer, -1 without one
  QString Limite;                 // the field "Limite"
  QString Disponivel;             // the field "Disponivel"

  // The window is shown: the customers, on the first one, with its available credit.
  void Mostrado();
  // Typing in "Razão Social / Nome": the first customer whose name begins with the text, case ignored;
  // the limit and available credit of the customer then current.
  void LocalizaNome(const QString& texto);
  // Typing in "CNPJ / CPF": a non-empty text moves to the first customer whose document begins with it.
  void LocalizaDocumento(const QString& texto);
  // A key in the list: the current customer moved to linha; its available credit shown again.
  void Seleciona(int linha);
  // "Ativo" or "Bloqueado".
  static QString Situacao(const TCliente& c)
  {
    return c.Establoqueado ? QStringLiteral("Bloqueado") : QStringLiteral("Ativo");
  }

  // Every customer with its limit, situation and notes, by name.
  bv::db::Query QConsultaLimiteCliente;

private:
  void ExibeDisponivel();
};
