#include "till/bvLigacaoTill.h"

#include "fiscal/nfce/ubvNFeSessao.h"
#include "frame/bvGanchos.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"
#include "till/uFuncoesTouch.h"
#include "till/uListaPresentesRegras.h"
#include "till/uNFCe.h"
#include "till/uOperador.h"

void bv::LigaTill()
{
  bv::ganchos::AtualizaListaProdutos = [] { PDV::AtualizaListaProdutos(); };
  bv::ganchos::EnviarFechamentoEmail = &PDV::EnviarFechamentoEmail;
  bv::ganchos::AbreConfiguracaoMinima = &PDV::AbreConfiguracaoMinima;
  namespace d = bv::pdv::ganchos;
  {
    // The sale's NFC-e through the run's one issuing object; the receipt mail renders with one of its own.
    d::NFeSessao = [] { ::NFeSessao(); };
    d::Transmitir = [](int& codvenda) {
      int32_t cod = codvenda;
      const bool r = ::NFeSessao().Transmitir(cod, true);
      codvenda = cod;
      return r;
    };
    d::Imprimir80C = [](int codvenda) { ::NFeSessao().Imprimir80C(codvenda); };
    d::EnviarEmailNFCe = [](int codvenda) { ::NFeSessao().EnviarEmail(codvenda, QString()); };
    d::PDFCupomNormal = [](int codvenda) { return TbvNFe(nullptr, false).getPDFCupomNormal(codvenda); };
    // F6 on a sale whose NFC-e was not authorised: its number voided at SEFAZ, the justification asked.
    d::InutilizaVenda = [](int codvenda) { return TbvNFe(nullptr, true).InutilizaVenda(codvenda, QString(), true); };
  }
  {
    // Voiding a sale issued in contingency.
    d::InutilizarNFCe = [](int codvenda) { TNFCe::InutilizarNFCe(codvenda); };
  }
}
