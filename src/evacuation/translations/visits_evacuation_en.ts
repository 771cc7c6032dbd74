<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ColunasChamada</name>
    <message>
        <source>Situação</source>
        <comment>SITUACAO</comment>
        <translation>Status</translation>
    </message>
    <message>
        <source>Nome</source>
        <comment>NOME_VISITANTE</comment>
        <translation>Name</translation>
    </message>
    <message>
        <source>Documento</source>
        <comment>RG_CPF</comment>
        <translation>Document</translation>
    </message>
    <message>
        <source>Empresa</source>
        <comment>EMPRESA</comment>
        <translation>Company</translation>
    </message>
    <message>
        <source>Veículo</source>
        <comment>VEICULO</comment>
        <translation>Vehicle</translation>
    </message>
    <message>
        <source>Placa</source>
        <comment>PLACA</comment>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Funcionário visitado</source>
        <comment>NOME_FUNCIONARIO</comment>
        <translation>Employee visited</translation>
    </message>
    <message>
        <source>Entrada</source>
        <comment>HORA_ENTRADA</comment>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Na planta há</source>
        <comment>TEMPO</comment>
        <translation>On site for</translation>
    </message>
    <message>
        <source>Antes de hoje</source>
        <comment>ANTES_DE_HOJE</comment>
        <translation>Before today</translation>
    </message>
    <message>
        <source>Seguro às</source>
        <comment>HORA_SEGURO</comment>
        <translation>Safe at</translation>
    </message>
</context>
<context>
    <name>TF_Evacuacao</name>
    <message>
        <source>Evacuação - quem está na planta</source>
        <comment>F_Evacuacao</comment>
        <translation>Evacuation - who is on site</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <comment>B_Imprime</comment>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <comment>Imprime1</comment>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Encerra</source>
        <comment>B_Encerra</comment>
        <translation>&amp;End</translation>
    </message>
    <message>
        <source>&amp;Encerra</source>
        <comment>Encerra1</comment>
        <translation>&amp;End</translation>
    </message>
    <message>
        <source>&amp;Simulado</source>
        <comment>ckbxSimulado</comment>
        <translation>&amp;Drill</translation>
    </message>
    <message>
        <source>&amp;Procurar (nome, documento ou placa):</source>
        <comment>L_Busca</comment>
        <translation>&amp;Find (name, document or plate):</translation>
    </message>
    <message>
        <source>Na planta: %1</source>
        <comment>IDS_0</comment>
        <translation>On site: %1</translation>
    </message>
    <message>
        <source>Em segurança: %1</source>
        <comment>IDS_1</comment>
        <translation>Safe: %1</translation>
    </message>
    <message>
        <source>Faltando: %1</source>
        <comment>IDS_2</comment>
        <translation>Missing: %1</translation>
    </message>
    <message>
        <source>Encerrar a chamada e gravar o evento? Faltando: %1.</source>
        <comment>IDS_3</comment>
        <translation>End the roll call and store the event? Missing: %1.</translation>
    </message>
    <message>
        <source>O servidor não gravou a chamada: ela ficou guardada neste computador e será gravada no servidor quando ele voltar.
%1</source>
        <comment>IDS_4</comment>
        <translation>The server did not store the roll call: it was kept on this computer and will be stored on the server when it is back.
%1</translation>
    </message>
    <message>
        <source>PDF: %1</source>
        <comment>IDS_5</comment>
        <translation>PDF: %1</translation>
    </message>
    <message>
        <source>O PDF não foi gravado: %1</source>
        <comment>IDS_6</comment>
        <translation>The PDF was not written: %1</translation>
    </message>
    <message>
        <source>O servidor recusou a chamada:
%1
Ela ficou guardada neste computador, marcada como recusada, e será enviada de novo com as outras.</source>
        <comment>IDS_7</comment>
        <translation>The server refused the roll call:
%1
It was kept on this computer, marked as refused, and will be sent again with the others.</translation>
    </message>
    <message>
        <source>Chamadas guardadas neste computador: %1 aguardando o servidor, %2 recusadas.</source>
        <comment>IDS_8</comment>
        <translation>Roll calls kept on this computer: %1 waiting for the server, %2 refused.</translation>
    </message>
    <message>
        <source>Última recusa: %1</source>
        <comment>IDS_9</comment>
        <translation>Last refusal: %1</translation>
    </message>
</context>
<context>
    <name>TF_Revisao</name>
    <message>
        <source>Revisão de visitas pendentes de dias anteriores</source>
        <comment>F_Revisao</comment>
        <translation>Review of visits left open from earlier days</translation>
    </message>
    <message>
        <source>&amp;Saída</source>
        <comment>B_GravaSaida</comment>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Registrar &amp;saída</source>
        <comment>GravaSaida1</comment>
        <translation>Record e&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Na planta</source>
        <comment>B_Confirma</comment>
        <translation>&amp;On site</translation>
    </message>
    <message>
        <source>Ainda &amp;na planta</source>
        <comment>Confirma1</comment>
        <translation>Still &amp;on site</translation>
    </message>
    <message>
        <source>Sai&amp;r</source>
        <comment>B_Sair</comment>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>Sai&amp;r</source>
        <comment>Sair1</comment>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>Visitas sem saída que entraram antes de hoje. Para cada uma, digite a data e a hora reais da saída e tecle Enter, ou tecle F8 se o visitante ainda está na planta. Nenhuma visita é encerrada sem que a saída seja digitada.</source>
        <comment>L_Explica</comment>
        <translation>Visits without an exit that entered before today. For each one, type the real exit date and time and press Enter, or press F8 if the visitor is still on site. No visit is closed unless its exit is typed.</translation>
    </message>
    <message>
        <source>Saída (dd/mm/aaaa hh:mm):</source>
        <comment>L_Saida</comment>
        <translation>Exit (dd/mm/yyyy hh:mm):</translation>
    </message>
    <message>
        <source>Digite a data e a hora da saída (dd/mm/aaaa hh:mm).</source>
        <comment>IDS_0</comment>
        <translation>Type the exit date and time (dd/mm/yyyy hh:mm).</translation>
    </message>
    <message>
        <source>A Saída não pode ser menor que a Entrada !</source>
        <comment>IDS_1</comment>
        <translation>The exit cannot be earlier than the entry!</translation>
    </message>
    <message>
        <source>A saída não pode ser depois de agora (%1).</source>
        <comment>IDS_2</comment>
        <translation>The exit cannot be later than now (%1).</translation>
    </message>
    <message>
        <source>Esta visita já tem saída ou foi excluída em outra estação. A lista foi lida de novo.</source>
        <comment>IDS_3</comment>
        <translation>This visit already has an exit or was deleted at another workstation. The list was read again.</translation>
    </message>
    <message>
        <source>Pendentes de dias anteriores: %1    Revisadas: %2</source>
        <comment>IDS_4</comment>
        <translation>Open from earlier days: %1    Reviewed: %2</translation>
    </message>
    <message>
        <source>Nenhuma visita pendente de dias anteriores.</source>
        <comment>IDS_5</comment>
        <translation>No visit left open from an earlier day.</translation>
    </message>
    <message>
        <source>Saída registrada: %1</source>
        <comment>IDS_6</comment>
        <translation>Exit recorded: %1</translation>
    </message>
    <message>
        <source>Ainda na planta (confirmado em %1)</source>
        <comment>IDS_7</comment>
        <translation>Still on site (confirmed on %1)</translation>
    </message>
    <message>
        <source>Código</source>
        <comment>IDS_8</comment>
        <translation>Number</translation>
    </message>
    <message>
        <source>Entrada</source>
        <comment>IDS_9</comment>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Visitante</source>
        <comment>IDS_10</comment>
        <translation>Visitor</translation>
    </message>
    <message>
        <source>RG / CPF</source>
        <comment>IDS_11</comment>
        <translation>ID / CPF</translation>
    </message>
    <message>
        <source>Empresa</source>
        <comment>IDS_12</comment>
        <translation>Company</translation>
    </message>
    <message>
        <source>Placa</source>
        <comment>IDS_13</comment>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Funcionário</source>
        <comment>IDS_14</comment>
        <translation>Employee</translation>
    </message>
    <message>
        <source>Revisão</source>
        <comment>IDS_15</comment>
        <translation>Review</translation>
    </message>
</context>
<context>
    <name>TextosChamada</name>
    <message>
        <source>SEGURO</source>
        <comment>SEGURO</comment>
        <translation>SAFE</translation>
    </message>
    <message>
        <source>FALTANDO</source>
        <comment>FALTANDO</comment>
        <translation>MISSING</translation>
    </message>
    <message>
        <source>Sim</source>
        <comment>SIM</comment>
        <translation>Yes</translation>
    </message>
    <message>
        <source>SIMULADO</source>
        <comment>SIMULADO</comment>
        <translation>DRILL</translation>
    </message>
    <message>
        <source>EMERGÊNCIA REAL</source>
        <comment>REAL</comment>
        <translation>REAL EMERGENCY</translation>
    </message>
    <message>
        <source>Lista de evacuação</source>
        <comment>TITULO</comment>
        <translation>Evacuation list</translation>
    </message>
    <message>
        <source>Lista do servidor de %1</source>
        <comment>LISTA_SERVIDOR</comment>
        <translation>List from the server as of %1</translation>
    </message>
    <message>
        <source>SERVIDOR INDISPONÍVEL: lista da cópia local de %1</source>
        <comment>LISTA_COPIA</comment>
        <translation>SERVER UNAVAILABLE: list from the local copy as of %1</translation>
    </message>
    <message>
        <source>Na planta: %1    Em segurança: %2    Faltando: %3</source>
        <comment>CONTADORES</comment>
        <translation>On site: %1    Safe: %2    Missing: %3</translation>
    </message>
    <message>
        <source>Documentos mascarados. As placas saem completas: a segurança das pessoas vem primeiro.</source>
        <comment>PLACAS_COMPLETAS</comment>
        <translation>Documents masked. Plates are printed in full: people&apos;s safety comes first.</translation>
    </message>
</context>
</TS>
