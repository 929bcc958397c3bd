-- The operator (:usuario, the demo's user name). His password, given by the caller, is stored by the
-- employee register as its hash after the seeds; a new one replaces the old one.

--@ garante funcionario
select codfuncionario from funcionario where usuario = :usuario order by codfuncionario;
insert into funcionario (usuario, nome, administrador, inativo, tipousuario)
values (:usuario, 'Operador Demo', true, false, 'Geral')
returning codfuncionario;

--@ altera
update funcionario set inativo = false where codfuncionario = :funcionario and inativo;

-- Esc closes the demo's messages as Enter does.
--@ altera
update configuracao set saircomesc = true where saircomesc is not true;
