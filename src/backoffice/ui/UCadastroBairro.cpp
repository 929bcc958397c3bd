#include "backoffice/ui/UCadastroBairro.h"

#include "backoffice/cFuncoesModuloBairro.h"
#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/uPesquisaPadrao.h"
#include "entities/config/bvChavesConfig.h"
#include "frame/dbDMConexao.h"
#include "frame/uFuncoesUteis.h"
#include "platform/db/Query.h"
#include "platform/ui/bvComponentes.h"

#include <QPushButton>

using namespace bv::retaguarda;
using bv::ui::Nomeado;

TFCadastroBairro::TFCadastroBairro(TCadastroPadrao& regras, QWidget* parent) : TFCadastroPadrao(regras, parent)
{
  setObjectName(QStringLiteral("FCadastroBairro"));
  setWindowTitle(QStringLiteral("Cadastro Bairro"));
  DBEditC1 = Nomeado(new TDBEditC, "DBEditC1");
  DBEditC1->setEnabled(false);
  DBEditC1->_03SomenteNumeros = true;
  DBEditC1->Set_01Obrigatorio(true);
  AdicionaCampo(QStringLiteral("Código"), DBEditC1, QStringLiteral("codbairro"));
  DBEditC2 = Nomeado(new TDBEditC, "DBEditC2");
  DBEditC2->Set_01Obrigatorio(true);
  DBEditC2->_04VerificaDuplicado = true;
  DBEditC2->setMaxLength(100);
  AdicionaCampo(QStringLiteral("Descrição"), DBEditC2, QStringLiteral("nome"));
  DBEditC3 = Nomeado(new TDBEditC, "DBEditC3");
  DBEditC3->_03SomenteNumeros = true;
  AdicionaCampo(QStringLiteral("Taxa"), DBEditC3, QStringLiteral("taxa"));
  HabilitaBotoesNavegacao(true);
}

TFListaBairro::TFListaBairro(TContextoRetaguarda ctx, QWidget* parent) : TFListaPadrao(std::move(ctx), ModuloBairro(), parent)
{
}

TFCadastroPadrao* TFListaBairro::CriaCadastro(TCadastroPadrao& regras)
{
  return new TFCadastroBairro(regras, this);
}

void TFListaBairro::BtnAlterarClick()
{
  const bool pedeSenha = DMConexao && bv::config::Logico(DMConexao->QConfiguracao, "senhaadmalterarcadastrobairro");
  if (pedeSenha && !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Alterou o cadastro"), QStringLiteral("FPesquisaBairro")))
    return;
  TFListaPadrao::BtnAlterarClick();
}

void TFListaBairro::ExibeBairro()
{
  TFListaBairro w(ContextoPrograma());
  w.exec();
}

void PesquisaBairro(TDBEditC& Edit, const QString& Coluna)
{
  try {
    bv::db::Field* f = Edit.Campo();
    if (!f || f->ReadOnly()) return;
    // On the row's database; the logged-in employee keeps his layout of the search.
    TContextoRetaguarda ctx = DMConexao ? ContextoPrograma() : TContextoRetaguarda{};
    ctx.Conexao = Edit.DataSet()->GetConnection();
    TFPesquisaPadrao w(ctx, ModuloBairro(), Edit.window());
    w.setWindowTitle(QStringLiteral("Pesquisa Bairro"));
    w.Campo = Coluna;
    if (w.exec() != QDialog::Accepted || w.codigo <= 0) return;
    bv::db::Query& q = *Edit.DataSet();
    if (q.State() == bv::db::dsBrowse) q.Edit();
    f->SetAsString(w.ValorCampo);
  } catch (const std::exception& E) {
    TFuncoesUteis::RegistraLog(QStringLiteral("Bairro"), QStringLiteral("bairro"), QStringLiteral("Pesquisa"),
                               QString::fromUtf8(E.what()));
    TFuncoesUteis::ExibeMensagem(
        TFuncoesUteis::MensagemOperador(E, QStringLiteral("Não Foi Possível Pesquisar os Bairros!")), TAPressioneESC);
  }
}
